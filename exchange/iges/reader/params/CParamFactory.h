#pragma once
// The parameter block class of each supported IGES entity type.
#include <memory>

#include "CParam_.h"

// A new, empty block for the entity type; null for a type without a block class.
std::unique_ptr<CParam_> CreateParameterBlock(int type);
