#include "FilePolyDataWriter.h"

#include <vtkErrorCode.h>
#include <vtkObjectFactory.h>

#include <locale>
#include <ostream>
#include <streambuf>
#include <vector>

#include "WyrOutputFile.h"

vtkStandardNewMacro(FilePolyDataWriter);

namespace {

constexpr size_t kBufferBytes = size_t{1} << 16;

// Gathers what VTK writes (often four bytes at a time) and hands it to the file in large pieces;
// a failed write is recorded in failed and fails the stream.
class FileStreamBuffer : public std::streambuf {
 public:
  FileStreamBuffer(WyrOutputFile& file, bool& failed) : m_file(file), m_failed(failed), m_buffer(kBufferBytes) {
    Reset();
  }
  ~FileStreamBuffer() override { Drain(); }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  void Reset() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }
  bool Drain() {
    const size_t size = static_cast<size_t>(pptr() - pbase());
    if (size > 0 && !m_failed) m_failed = !m_file.Write(pbase(), size);
    Reset();
    return !m_failed;
  }

  WyrOutputFile& m_file;
  bool& m_failed;
  std::vector<char> m_buffer;
};

struct FileStreamBufferHolder {
  FileStreamBufferHolder(WyrOutputFile& file, bool& failed) : buffer(file, failed) {}
  FileStreamBuffer buffer;
};

// Deleted by VTK when it closes the file; the rest of the bytes go to the file then.
class FileStream : private FileStreamBufferHolder, public std::ostream {
 public:
  FileStream(WyrOutputFile& file, bool& failed) : FileStreamBufferHolder(file, failed), std::ostream(&buffer) {}
};

}  // namespace

bool FilePolyDataWriter::WriteTo(WyrOutputFile& file) {
  m_file = &file;
  m_failed = false;
  const bool written = Write() == 1 && GetErrorCode() == vtkErrorCode::NoError;
  m_file = nullptr;
  return written && !m_failed;
}

ostream* FilePolyDataWriter::OpenVTKFile() {
  if (!m_file) {
    SetErrorCode(vtkErrorCode::NoFileNameError);
    return nullptr;
  }
  // As VTK's own: numbers in the "C" locale while the file is written (CloseVTKFile restores it).
  CurrentLocale = std::locale::global(std::locale::classic());
  return new FileStream(*m_file, m_failed);
}
