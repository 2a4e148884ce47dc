/*
 * Carries values across the border between the library and the openNURBS kernel: UUIDs are copied
 * bit for bit and text changes between UTF-8 and wide characters. It also holds the fixed messages
 * of Wyr3DM.
 */
#pragma once
// Conversions between the library's interface types and the kernel's, and the error texts of
// Wyr3DM. Internal to the library.
#include <cstring>

#include "CString.h"
#include "MfcTypes.h"
#include "opennurbs_string.h"
#include "opennurbs_uuid.h"

namespace wyr3dm {

// Copying the bytes avoids reading one type through a pointer to the other. The build stops if the
// sizes ever differ.
inline ON_UUID ToUuid(const GUID& guid) {
  static_assert(sizeof(GUID) == sizeof(ON_UUID), "GUID and ON_UUID share one layout");
  ON_UUID uuid;
  std::memcpy(&uuid, &guid, sizeof uuid);
  return uuid;
}

inline GUID ToGuid(const ON_UUID& uuid) {
  // Relies on the size check in ToUuid.
  GUID guid;
  std::memcpy(&guid, &uuid, sizeof guid);
  return guid;
}

// Wide kernel text as the library's UTF-8 text, and back.
inline CString ToCString(const ON_wString& text) { return CString(ON_String(text).Array()); }
// Layer names go through this when stored and through ToCString when compared.
inline ON_wString ToWide(const CString& text) { return ON_wString(text.GetString()); }

// Error texts.
constexpr char kReadActive[] = "Wyr3DM::ReadStart(): A read is already active";
// The read session reports this text; the mesh readers, which use their own model, report the next
// one.
constexpr char kUnableToReadFile[] = "Unable to read file";
constexpr char kUnableToRead3dmFile[] = "Unable to read 3DM file";
constexpr char kInvalidDimStyleIndex[] = "Invalid dim style index";
constexpr char kInvalidFontIndex[] = "Invalid font index";
constexpr char kInvalidGroupIndex[] = "Invalid group index";
constexpr char kInvalidLayerIndex[] = "Invalid layer index";
constexpr char kInvalidMaterialIndex[] = "Invalid material index";
constexpr char kInvalidIDefIndex[] = "Invalid instance definition index";
// Reported when a search by UUID finds nothing, where the caller never gave an index.
constexpr char kInvalidIDefId[] = "Invalid instance definition ID";
constexpr char kInvalidIDefName[] = "Invalid instance definition name";
constexpr char kInvalidObjectIndex[] = "Invalid object index";
constexpr char kInvalidObjectClass[] = "Invalid object class";
constexpr char kWriteActive[] = "A 3DM write process is already active";
constexpr char kUnableToWriteObject[] = "Unable to write object";
constexpr char kInvalidObjectAttributes[] = "Invalid object attributes";
constexpr char kUnableToWriteFile[] = "Unable to write to 3DM file";
constexpr char kNoAuditErrors[] = "Audit: No errors found";
constexpr char kNoWindow[] = "The 3DM export options cannot be asked: no window can be shown.";

}  // namespace wyr3dm
