// Fixed-capacity pool: every node is allocated once, up front, and then only
// moves between the active list and the free list, so nothing is allocated in
// the frame loop. New records go to the front of the active list; a walk that
// is already under way therefore does not visit a record created during it.
// The lists and counts are private: they change only through Take and Release.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

template <class T>
class cPool {
public:
  struct Node {
    T rec{};
    Node* pPrev = nullptr;
    Node* pNext = nullptr;
    bool bActive = false;
  };

  explicit cPool(int capacity) : nCapacity(capacity > 0 ? capacity : 0), nActive(nCapacity) {
    for (int i = 0; i < nCapacity; ++i) PushFree(new Node());
  }
  ~cPool() {
    ReleaseAll();
    while (pFree) {
      Node* next = pFree->pNext;
      delete pFree;
      pFree = next;
    }
  }
  cPool(const cPool&) = delete;
  cPool& operator=(const cPool&) = delete;

  int Capacity() const { return nCapacity; }
  int Active() const { return nActive; }
  int Free() const { return nFree; }
  bool HasFree() const { return pFree != nullptr; }
  // The newest active record, or null.
  T* Front() { return pHead ? &pHead->rec : nullptr; }

  // Moves the first free node to the front of the active list, its record
  // value-initialised; null when the pool is exhausted (the creator then does
  // nothing at all).
  Node* Take() {
    Node* node = pFree;
    if (!node) return nullptr;
    pFree = node->pNext;
    node->rec = T{};
    node->pPrev = nullptr;
    node->pNext = pHead;
    node->bActive = true;
    if (pHead) pHead->pPrev = node;
    pHead = node;
    ++nActive;
    --nFree;
    return node;
  }
  T* TakeRecord() {
    Node* node = Take();
    return node ? &node->rec : nullptr;
  }

  // Unlinks an active node and puts it at the front of the free list. A node
  // that is not active is refused: releasing it twice would link it into the
  // free list twice and hand the same record to two creators.
  bool Release(Node* node) {
    if (!node || !node->bActive) {
      assert(!node && "release of a record that is not in use");
      return false;
    }
    if (node == pHead) {
      pHead = node->pNext;
      if (pHead) pHead->pPrev = nullptr;
    } else {
      if (node->pPrev) node->pPrev->pNext = node->pNext;
      if (node->pNext) node->pNext->pPrev = node->pPrev;
    }
    PushFree(node);
    return true;
  }
  // The node that holds `rec` (records live at the start of their node).
  static Node* NodeOf(T* rec) {
    static_assert(std::is_standard_layout<Node>::value, "record must be standard-layout to find its node");
    return reinterpret_cast<Node*>(rec);
  }
  bool ReleaseRecord(T* rec) { return rec ? Release(NodeOf(rec)) : false; }
  // Whether `rec` is a record of this pool that is in use.
  static bool InUse(const T* rec) {
    return rec && reinterpret_cast<const Node*>(rec)->bActive;
  }

  // Puts the whole active list in front of the free list, in its order. Only
  // for records that own nothing.
  void ReleaseAll() {
    if (nActive <= 0 || !pHead) return;
    Node* last = pHead;
    for (;;) {
      last->bActive = false;
      if (!last->pNext) break;
      last = last->pNext;
    }
    last->pNext = pFree;
    if (pFree) pFree->pPrev = last;
    pFree = pHead;
    pHead = nullptr;
    nActive = 0;
    nFree = nCapacity;
  }

  // The walking protocol: head to tail, the next link saved before each call;
  // `update(rec)` returning false calls `release(rec)`, which frees what the
  // record owns and must give the node back (ReleaseRecord).
  template <class Update, class Rel>
  void Walk(Update&& update, Rel&& release) {
    for (Node* node = pHead; node;) {
      Node* next = node->pNext;
      if (!update(node->rec)) release(node->rec);
      node = next;
    }
  }
  // Releases every active record through `release` (the level teardown).
  template <class Rel>
  void ReleaseEach(Rel&& release) {
    Walk([](T&) { return false; }, release);
  }
  // Drawing and searching walks: head to tail, nothing released.
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (Node* node = pHead; node; node = node->pNext) fn(node->rec);
  }
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Node* node = pHead; node; node = node->pNext) fn(node->rec);
  }
  // The first active record, from the front, for which `pred` holds; or null.
  template <class Pred>
  T* Find(Pred&& pred) {
    for (Node* node = pHead; node; node = node->pNext)
      if (pred(node->rec)) return &node->rec;
    return nullptr;
  }

  // Both lists walked: every link and count consistent (for tests).
  bool Consistent() const {
    int active = 0, free = 0;
    for (const Node* n = pHead; n; n = n->pNext) {
      if (!n->bActive || (n != pHead && (!n->pPrev || n->pPrev->pNext != n))) return false;
      if (++active > nCapacity) return false;
    }
    for (const Node* n = pFree; n; n = n->pNext) {
      if (n->bActive || (n != pFree && (!n->pPrev || n->pPrev->pNext != n))) return false;
      if (++free > nCapacity) return false;
    }
    return active == nActive && free == nFree && nActive + nFree == nCapacity;
  }

private:
  void PushFree(Node* node) {
    node->bActive = false;
    node->pPrev = nullptr;
    node->pNext = pFree;
    if (pFree) pFree->pPrev = node;
    pFree = node;
    --nActive;
    ++nFree;
  }

  Node* pHead = nullptr;
  Node* pFree = nullptr;
  int nCapacity = 0;
  int nActive = 0;
  int nFree = 0;
};
