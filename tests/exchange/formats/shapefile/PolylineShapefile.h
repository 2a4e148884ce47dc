#pragma once
// Writes a polyline shapefile (.shp and .shx) byte by byte, so that tests can give a record any
// part starts, also ones that writers refuse. Polygon (5) and multipoint (8) files are written the
// same way when their type is given (a multipoint record has no part starts).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct PolylineRecord {
  std::vector<int32_t> partStarts;
  std::vector<std::pair<double, double>> points;
};

class PolylineShapefile {
 public:
  explicit PolylineShapefile(const std::vector<PolylineRecord>& records, int32_t shapeType = 3) {
    std::string shpRecords, shxRecords;
    int32_t offsetWords = 50;
    int32_t number = 1;
    for (const PolylineRecord& r : records) {
      std::string content;
      const bool hasParts = shapeType != 8;
      PutLE32(content, shapeType);
      for (int i = 0; i < 4; ++i) PutDouble(content, 0.0);  // box, not checked by readers
      if (hasParts) PutLE32(content, static_cast<int32_t>(r.partStarts.size()));
      PutLE32(content, static_cast<int32_t>(r.points.size()));
      if (hasParts)
        for (int32_t start : r.partStarts) PutLE32(content, start);
      for (const auto& p : r.points) {
        PutDouble(content, p.first);
        PutDouble(content, p.second);
      }
      const auto contentWords = static_cast<int32_t>(content.size() / 2);
      PutBE32(shpRecords, number++);
      PutBE32(shpRecords, contentWords);
      shpRecords += content;
      PutBE32(shxRecords, offsetWords);
      PutBE32(shxRecords, contentWords);
      offsetWords += 4 + contentWords;
    }
    shp = Header(shpRecords.size(), shapeType) + shpRecords;
    shx = Header(shxRecords.size(), shapeType) + shxRecords;
  }

  std::string shp, shx;

 private:
  static void PutBE32(std::string& out, int32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF);
  }
  static void PutLE32(std::string& out, int32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) out += static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF);
  }
  static void PutDouble(std::string& out, double d) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof d, "IEEE double");
    std::memcpy(&bits, &d, sizeof d);
    for (int shift = 0; shift < 64; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
  }
  static std::string Header(size_t recordBytes, int32_t shapeType) {
    std::string header;
    PutBE32(header, 9994);
    for (int i = 0; i < 5; ++i) PutBE32(header, 0);
    PutBE32(header, static_cast<int32_t>((100 + recordBytes) / 2));
    PutLE32(header, 1000);
    PutLE32(header, shapeType);
    for (int i = 0; i < 8; ++i) PutDouble(header, 0.0);
    return header;
  }
};
