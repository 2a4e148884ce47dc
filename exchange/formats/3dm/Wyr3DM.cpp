#include "Wyr3DM.h"
#include "WyrAllocationFailure.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(Wyr3DM)

// The models are defined before the error text so that they are built first and destroyed last.
ONX_Model Wyr3DM::ReadModel;
int Wyr3DM::ReadActive = 0;
ONX_Model Wyr3DM::WriteModel;
int Wyr3DM::WriteActive = 0;

WYR_IMPLEMENT_ERROR_TEXT(Wyr3DM)

void Wyr3DM::DestroyModel(ONX_Model& model) try {
  model.Destroy();
} catch (...) { WyrAllocationFailed<Wyr3DM>(); }
