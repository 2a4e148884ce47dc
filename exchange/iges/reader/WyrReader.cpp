/*
 * Holds the input file open for the reader's lifetime and forwards messages to the behaviour.
 */
#include "WyrReader.h"

#include "WyrBehavior.h"
#include "WyrEntity.h"

WyrReader::WyrReader(const char* path, WyrBehavior* behavior) : m_behavior(behavior) {
  if (path) m_file = std::fopen(path, "r");
}

WyrReader::~WyrReader() {
  // A null path or failed open leaves null, which fclose must not get.
  if (m_file) std::fclose(m_file);
}

void WyrReader::Message(int* level, const char* text) {
  if (m_behavior && text) m_behavior->Message(level, text);
}

int WyrReader::GetEntityIndex(WyrEntity* entity) { return entity ? entity->GetIndex(this) : -1; }
