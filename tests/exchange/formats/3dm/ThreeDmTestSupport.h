#pragma once
// Helpers of the Wyr3DM tests: test files, the typed getters by class name, object fingerprints, a
// model rebuilt from the read session for comparison with rhino3dm, and rhino3dm's object counts.
#include <QJsonObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Wyr3DM.h"

namespace wyr3dm_test {

std::string DataFile(const std::string& name);

// The typed getters of one class: the copy with attributes (null when it fails) and, for the
// classes that have one, the by-value copy.
struct TypedGetter {
  std::function<std::unique_ptr<ON_Object>(int index, ON_3dmObjectAttributes& attributes)> copy;
  std::function<std::unique_ptr<ON_Object>(int index)> by_value;
};
// Every class with typed getters, by class name.
const std::map<std::string, TypedGetter>& TypedGetters();

// The object as its class writes it into a version 4 archive: equal bytes, equal objects.
std::vector<unsigned char> Fingerprint(const ON_Object& object);

// A model filled through the open read session's getters: properties, the layer, group, material,
// dimension style and instance definition tables, and a duplicate of every object with its
// attributes. version is the archive version the file has.
void CopyReadSession(const ON_3dmProperties& properties, int version, ONX_Model& model);

// The description of the file as the read session gives it (tests/opennurbs/archive's form),
// without the settings, which the session does not hand out. Opens and closes a read session.
QJsonObject DescribeThroughReadSession(const std::string& path, int version);
// rhino3dm's descriptions of the files, without the settings; fails the test when it cannot run.
std::vector<QJsonObject> DescribeWithRhino3dmChecked(const std::vector<std::string>& paths);
// Differences between the two descriptions (empty when they agree), ids a reader makes up left out.
std::string DifferencesFromRhino3dm(const std::string& path, int version, const QJsonObject& theirs);

struct Rhino3dmCounts {
  bool read = false;  // rhino3dm read the file
  int objects = -1;
  int layers = -1;
};
// Object and layer counts of the files as rhino3dm reads them; fails the test when it cannot run.
std::vector<Rhino3dmCounts> CountWithRhino3dm(const std::vector<std::string>& paths);

}  // namespace wyr3dm_test
