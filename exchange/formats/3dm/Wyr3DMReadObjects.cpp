// The typed object getters of the read session.
#include "Wyr3DM.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"

using namespace wyr3dm;

namespace {

// The object of the record as a T (its class or one derived from it), or null.
template <class T>
const T* TypedObject(const ONX_Model& model, int index, const char** error) {
  // A missing record and an object of another class get different texts; error is left alone when
  // the object is found.
  const ONX_Model_Object* record = model.m_object_table.At(index);
  if (!record) {
    *error = kInvalidObjectIndex;
    return nullptr;
  }
  const T* object = T::Cast(record->m_object);
  if (!object) *error = kInvalidObjectClass;
  return object;
}

// Copies the object and its attributes out of the model. On a wrong index or class it sets the
// error and touches neither output.
template <class T>
int CopyTypedObject(const ONX_Model& model, int index, T& object, ON_3dmObjectAttributes& attributes) {
  const char* error = nullptr;
  const T* source = TypedObject<T>(model, index, &error);
  if (!source) {
    Wyr3DM::SetError("%s", error);
    return 0;
  }
  object = *source;
  // The index needs no second check: TypedObject has already found a record there.
  attributes = model.m_object_table[index].m_attributes;
  return 1;
}

// A copy of the object, or a default T when the index or the class is wrong.
template <class T>
T TypedObjectCopy(const ONX_Model& model, int index) {
  // The text is dropped, so a caller of the by-value getters cannot tell a wrong index or class
  // from an object that equals the default. Callers that need to know use the copying form.
  const char* error = nullptr;
  const T* source = TypedObject<T>(model, index, &error);
  return source ? T(*source) : T();
}

}  // namespace

// Defines one copying getter: for Point it is ReadGetPoint(int, ON_Point&,
// ON_3dmObjectAttributes&). The handler belongs to the function itself, so an allocation failure
// while copying becomes a result of 0.
#define WYR_3DM_COPY_GETTER(Name)                                                                   \
  int Wyr3DM::ReadGet##Name(int index, ON_##Name& object, ON_3dmObjectAttributes& attributes) try { \
    return CopyTypedObject(ReadModel, index, object, attributes);                                   \
  } catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
// Adds the by-value overload to the copying one; the two differ in their parameters. The second
// template argument sets the type returned when memory runs out.
#define WYR_3DM_TYPED_GETTERS(Name)                                \
  WYR_3DM_COPY_GETTER(Name)                                        \
  ON_##Name Wyr3DM::ReadGet##Name(int index) try {                 \
    return TypedObjectCopy<ON_##Name>(ReadModel, index);           \
  } catch (...) { return WyrAllocationFailed<Wyr3DM, ON_##Name>(); }

// A new object class needs a line here and matching declarations in the class. InstanceDefinition
// has the copying form alone: with attributes it searches the object table, while the overload
// without them reads the definition table.
WYR_3DM_TYPED_GETTERS(Point)
WYR_3DM_TYPED_GETTERS(PointCloud)
WYR_3DM_TYPED_GETTERS(LineCurve)
WYR_3DM_TYPED_GETTERS(PolylineCurve)
WYR_3DM_TYPED_GETTERS(ArcCurve)
WYR_3DM_TYPED_GETTERS(NurbsCurve)
WYR_3DM_TYPED_GETTERS(CurveOnSurface)
WYR_3DM_TYPED_GETTERS(PolyCurve)
WYR_3DM_TYPED_GETTERS(PlaneSurface)
WYR_3DM_TYPED_GETTERS(NurbsSurface)
WYR_3DM_TYPED_GETTERS(RevSurface)
WYR_3DM_TYPED_GETTERS(SumSurface)
WYR_3DM_TYPED_GETTERS(Brep)
WYR_3DM_TYPED_GETTERS(Mesh)
WYR_3DM_TYPED_GETTERS(TextEntity)
WYR_3DM_TYPED_GETTERS(Leader)
WYR_3DM_TYPED_GETTERS(RadialDimension)
WYR_3DM_TYPED_GETTERS(LinearDimension)
WYR_3DM_TYPED_GETTERS(AngularDimension)
WYR_3DM_TYPED_GETTERS(TextEntity2)
WYR_3DM_TYPED_GETTERS(Leader2)
WYR_3DM_TYPED_GETTERS(RadialDimension2)
WYR_3DM_TYPED_GETTERS(LinearDimension2)
WYR_3DM_TYPED_GETTERS(AngularDimension2)
WYR_3DM_TYPED_GETTERS(TextDot)
WYR_3DM_TYPED_GETTERS(AnnotationTextDot)
WYR_3DM_TYPED_GETTERS(AnnotationArrow)
WYR_3DM_COPY_GETTER(InstanceDefinition)
WYR_3DM_TYPED_GETTERS(InstanceRef)
