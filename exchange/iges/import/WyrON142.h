#pragma once
// The result of an IGES curve on a parametric surface (type 142): its parameter-space curve and
// its model-space curve, which the B-rep converters consume. The curves are not owned. A duplicate
// holds no curves (only the ON_Object part is copied).
#include "opennurbs_object.h"

class ON_Curve;

class WyrON142 : public ON_Object {
  ON_OBJECT_DECLARE(WyrON142);

 public:
  WyrON142() = default;
  WyrON142(const WyrON142& other);
  WyrON142& operator=(const WyrON142& other);
  ~WyrON142() override;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;

  void SetParameterCurve(ON_Curve* curve) { m_parameterCurve = curve; }
  void SetModelCurve(ON_Curve* curve) { m_modelCurve = curve; }
  ON_Curve* GetParameterCurve() const { return m_parameterCurve; }  // null when there is none
  ON_Curve* GetModelCurve() const { return m_modelCurve; }
  // The file's parameter-space curve, set aside for the model-space curve it preferred: the trim
  // to fall back on when the model-space curves make no loop (null when none was set aside).
  void SetSpareParameterCurve(ON_Curve* curve) { m_spareParameterCurve = curve; }
  ON_Curve* GetSpareParameterCurve() const { return m_spareParameterCurve; }

 private:
  ON_Curve* m_parameterCurve = nullptr;
  ON_Curve* m_modelCurve = nullptr;
  ON_Curve* m_spareParameterCurve = nullptr;
};
