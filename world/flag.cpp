// Placeholder for the exit flag: never placed.
#include "world/flag.h"

cFlag exitFlag;

void cFlag::Init(int x, int y) { vPos = hgeVector(static_cast<float>(x), static_cast<float>(y)); }
void cFlag::Update() {}
void cFlag::Render() {}
void cFlag::ReInit() {}
