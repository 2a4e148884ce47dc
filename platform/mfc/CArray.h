#pragma once
// MFC's growable array template over std::vector. Indices are int, as in MFC.
#include <cassert>
#include <cstddef>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }
  void SetSize(int newSize) { m_items.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0); }
  void RemoveAll() { m_items.clear(); }

  const TYPE& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
  TYPE& ElementAt(int index) { return m_items.at(static_cast<size_t>(index)); }
  void SetAt(int index, ARG_TYPE value) { m_items.at(static_cast<size_t>(index)) = value; }
  const TYPE& operator[](int index) const { return GetAt(index); }
  TYPE& operator[](int index) { return ElementAt(index); }
  const TYPE* GetData() const { return m_items.data(); }
  TYPE* GetData() { return m_items.data(); }

  // Adds at the end and returns the new element's index.
  int Add(ARG_TYPE value) {
    m_items.push_back(value);
    return GetUpperBound();
  }
  int Append(const CArray& other) {
    const int first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  void InsertAt(int index, ARG_TYPE value, int count = 1) {
    assert(index >= 0 && index <= GetSize());
    m_items.insert(m_items.begin() + index, count > 0 ? static_cast<size_t>(count) : 0, value);
  }
  void RemoveAt(int index, int count = 1) {
    assert(index >= 0 && count >= 0 && index + count <= GetSize());
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

 private:
  std::vector<TYPE> m_items;
};
