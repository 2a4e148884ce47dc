/*
 * Defines the virtual destructor through which derived entities are destroyed correctly.
 */
#include "WyrEntity.h"

WyrEntity::~WyrEntity() = default;
