#include "Wyr3dmModelFile.h"

#include "WyrOutputFile.h"
#include "opennurbs_binary_file.h"
#include "opennurbs_extensions.h"

bool WriteModelFile(ONX_Model& model, const char* path, int version, const char* comment, ON_TextLog* log) {
  WyrOutputFile out(path);
  if (!out.IsOpen()) return false;
  if (!out.IsSeekable()) {
    // A pipe or a device: the archive is made in memory, where chunk lengths can be filled in.
    ON_Write3dmBufferArchive archive;
    return model.Write(archive, version, comment, log) && out.Write(archive.Buffer(), archive.SizeOfBuffer()) &&
           out.Commit();
  }
  bool written = false;
  {
    ON_BinaryFile archive(ON::write3dm, out.Stream());
    written = model.Write(archive, version, comment, log) && archive.FlushFile();
  }
  return written && out.Commit();
}
