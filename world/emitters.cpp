// Placeholder for the particle emitters: nothing is created.
#include "world/emitters.h"

#include "world/obj_manager.h"

void cObjManager::AddParticleEmitter(float, float, int, DWORD, int) {}

bool cParticle::Update() { return false; }

bool cParticleEmitter::Update() { return true; }
void cParticleEmitter::Render() {}
void cParticleEmitter::Release() {
  if (pEmitters) pEmitters->ReleaseRecord(this);
}
void cParticleEmitter::Emit(float, float, float, float, float, float, int) {}
void cParticleEmitter::FreeParticle(cParticle* particle) {
  if (pParticles) pParticles->ReleaseRecord(particle);
}
