// The B-rep and trimmed-surface converters (types 141-144, 186, 502-514) until the trimmed-face
// topology they build on is in the library: each refuses its entity with an error, so the
// entities they refer to stay in the model as objects of their own. This file goes when the real
// converters come.
#include "WyrIGESBehavior.h"

#define WYR_REFUSE_BREP_ENTITY(type) \
  ErrorFormat("Entity::%d is not converted: B-rep entities are not supported yet", type)

ON_Object* WyrIGESBehavior::ConvertBoundary(CParam_141*) { WYR_REFUSE_BREP_ENTITY(141); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertCurveOnParametricSurface(CParam_142*) { WYR_REFUSE_BREP_ENTITY(142); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertBoundedSurface(CParam_143*) { WYR_REFUSE_BREP_ENTITY(143); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertTrimmedParametricSurface(CParam_144*) { WYR_REFUSE_BREP_ENTITY(144); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertManifoldSolidBRep(CParam_186*) { WYR_REFUSE_BREP_ENTITY(186); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertVertexList(CParam_502*) { WYR_REFUSE_BREP_ENTITY(502); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertEdgeList(CParam_504*) { WYR_REFUSE_BREP_ENTITY(504); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertLoop(CParam_508*) { WYR_REFUSE_BREP_ENTITY(508); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertFace(CParam_510*) { WYR_REFUSE_BREP_ENTITY(510); return nullptr; }
ON_Object* WyrIGESBehavior::ConvertShell(CParam_514*) { WYR_REFUSE_BREP_ENTITY(514); return nullptr; }
