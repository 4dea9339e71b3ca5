// Fixed-capacity pool: every node is allocated once, up front, and then only
// moves between the active list and the free list, so nothing is allocated in
// the frame loop. New records go to the front of the active list; a walk that
// is already under way therefore does not visit a record created during it.
#pragma once

#include <cstddef>
#include <type_traits>

template <class T>
class cPool {
public:
  struct Node {
    T rec{};
    Node* pPrev = nullptr;
    Node* pNext = nullptr;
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

  // Unlinks an active node and puts it at the front of the free list.
  void Release(Node* node) {
    if (!node) return;
    if (node == pHead) {
      pHead = node->pNext;
      if (pHead) pHead->pPrev = nullptr;
    } else {
      if (node->pPrev) node->pPrev->pNext = node->pNext;
      if (node->pNext) node->pNext->pPrev = node->pPrev;
    }
    PushFree(node);
  }
  // The node that holds `rec` (records live at the start of their node).
  static Node* NodeOf(T* rec) {
    static_assert(std::is_standard_layout<Node>::value, "record must be standard-layout to find its node");
    return reinterpret_cast<Node*>(rec);
  }
  void ReleaseRecord(T* rec) { Release(NodeOf(rec)); }

  // Puts the whole active list in front of the free list, in its order. Only
  // for records that own nothing.
  void ReleaseAll() {
    if (nActive <= 0 || !pHead) return;
    Node* last = pHead;
    while (last->pNext) last = last->pNext;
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
  // Drawing and searching walks: head to tail, nothing released.
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (Node* node = pHead; node; node = node->pNext) fn(node->rec);
  }

  Node* pHead = nullptr;
  Node* pFree = nullptr;
  int nCapacity = 0;
  int nActive = 0;
  int nFree = 0;

private:
  void PushFree(Node* node) {
    node->pPrev = nullptr;
    node->pNext = pFree;
    if (pFree) pFree->pPrev = node;
    pFree = node;
    --nActive;
    ++nFree;
  }
};
