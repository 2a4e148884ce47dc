#pragma once
// The 3DS file toolkit: the file and database operations the 3DS converter drives, on lib3ds.
//
// Every operation that fails leaves an error pending and returns; callers learn of it through the
// pending-error list, which keeps errors (oldest first) until ToolkitClearErrors. Error codes:
//   1 insufficient memory      8 incorrect object type       15 unable to read database
//   2 invalid pointer          9 file does not exist         16 unable to write to database
//   3 invalid data            10 initialization failure      17 unable to write to file
//   4 invalid chunk           11 unable to open file         18 invalid text
//   5 invalid database        12 unable to close file        19 file limit reached
//   6 incorrect database type 13 unable to read file         20 unable to get data from database
//   7 corrupt file            14 unable to create database   21 unable to put data to database
//
// Files are read whole and checked before lib3ds sees them: only the triangle meshes' points and
// faces are handed on, after every chunk has been found to lie inside its parent and every count
// inside its chunk. Internal to the library; the state (pending errors, open files) is
// process-wide and not locked.
#include <cstdint>
#include <vector>

struct ToolkitFile;      // a file the toolkit opened
struct ToolkitDatabase;  // a mesh database: the contents of one 3DS file

struct ToolkitErrorRecord {
  int code;
};

struct ToolkitPoint {
  float x, y, z;
};

struct ToolkitFace {
  uint16_t v1, v2, v3;
  uint16_t flags;  // edge visibility bits
};

// One triangle-mesh object.
struct ToolkitMeshRecord {
  char name[11];  // at most 10 characters
  uint16_t vertexCount;
  ToolkitPoint* vertices;
  float localMatrix[12];  // 3 x 3 rotation rows, then the translation
  uint16_t faceCount;
  ToolkitFace* faces;
};

// Database kinds.
constexpr int kToolkitMeshDatabase = 1;

void ToolkitClearErrors();
// The pending errors, oldest first.
const std::vector<ToolkitErrorRecord>& ToolkitGetErrorList();

// Opens a file for reading or writing, as the first "r" or "w" of mode says ("rw" reads). A path
// already open with the same mode gives the open file back. Null and error 11 on failure. A file
// opened for writing replaces its target when it is closed after ToolkitWriteDatabase wrote a whole
// database to it; otherwise the target stays as it was.
ToolkitFile* ToolkitOpenFile(const char* path, const char* mode);
void ToolkitCloseFile(ToolkitFile* file);
void ToolkitCloseAllFiles();

void ToolkitInitDatabase(ToolkitDatabase** database);
// Makes the database an empty one of the kind (kToolkitMeshDatabase).
void ToolkitNewDatabase(ToolkitDatabase* database, int kind);
void ToolkitReadDatabase(ToolkitFile* file, ToolkitDatabase* database);
void ToolkitWriteDatabase(ToolkitFile* file, ToolkitDatabase* database);
void ToolkitReleaseDatabase(ToolkitDatabase** database);

// Number of named objects that hold a triangle mesh.
int ToolkitMeshCount(ToolkitDatabase* database);
// Allocates the record when *record is null, resets it (identity matrix, empty name) and gives it
// room for the counts. flags is not used.
void ToolkitInitMesh(ToolkitMeshRecord** record, uint16_t vertexCount, uint16_t faceCount, int flags);
// Fills the record from the mesh object of that index (from 0, in the database's order: by name).
void ToolkitGetMeshByIndex(ToolkitDatabase* database, int index, ToolkitMeshRecord** record);
void ToolkitResetMeshMatrix(ToolkitMeshRecord* record);
// Stores the record as a named triangle-mesh object, replacing an object of the same name.
void ToolkitPutMesh(ToolkitDatabase* database, const ToolkitMeshRecord* record);
void ToolkitReleaseMesh(ToolkitMeshRecord** record);
