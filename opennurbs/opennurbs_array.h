#pragma once
// Dynamic arrays of the kernel.
//
// ON_SimpleArray<T> holds plain data (copied with memcpy, new slots zeroed). ON_ClassArray<T> holds
// class objects: every slot of its capacity holds a constructed object (built in place with the
// default constructor), elements are copied with operator=, and slots are destroyed last first.
// Both arrays grow through their virtual Realloc function, so an array that one module created can
// be grown and freed by another through the same allocator.
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "opennurbs_defines.h"
#include "opennurbs_memory.h"

// Capacity an array of count elements of elementSize bytes grows to: double, but by no more than
// 256 MB at a time once it is large.
inline int ON_ArrayNewCapacity(int count, size_t elementSize) {
  const size_t capSize = 32 * sizeof(void*) * 1024 * 1024;
  if (static_cast<size_t>(count) * elementSize <= capSize || count < 8) return (count <= 2) ? 4 : 2 * count;
  int delta = 8 + static_cast<int>(capSize / elementSize);
  if (delta > count) delta = count;
  return count + delta;
}

// The storage both arrays share, and the element access that does not depend on how elements are
// made or copied.
template <class T>
class ON_ArrayStorage {
 public:
  // Forgets the memory without freeing it (for memory that is no longer valid).
  void EmergencyDestroy() {
    m_a = nullptr;
    m_count = m_capacity = 0;
  }

  int Count() const { return m_count; }
  unsigned int UnsignedCount() const { return m_count > 0 ? static_cast<unsigned int>(m_count) : 0u; }
  int Capacity() const { return m_capacity; }
  unsigned int SizeOfArray() const { return static_cast<unsigned int>(m_capacity * sizeof(T)); }
  unsigned int SizeOfElement() const { return static_cast<unsigned int>(sizeof(T)); }

  T& operator[](int i) { return m_a[i]; }
  T& operator[](unsigned int i) { return m_a[i]; }
  T& operator[](ON__INT64 i) { return m_a[i]; }
  T& operator[](ON__UINT64 i) { return m_a[i]; }
  const T& operator[](int i) const { return m_a[i]; }
  const T& operator[](unsigned int i) const { return m_a[i]; }
  const T& operator[](ON__INT64 i) const { return m_a[i]; }
  const T& operator[](ON__UINT64 i) const { return m_a[i]; }

  operator T*() { return (m_count > 0) ? m_a : nullptr; }
  operator const T*() const { return (m_count > 0) ? m_a : nullptr; }
  T* Array() { return m_a; }
  const T* Array() const { return m_a; }

  T* First() { return (m_count > 0) ? m_a : nullptr; }
  const T* First() const { return (m_count > 0) ? m_a : nullptr; }
  T* At(int i) { return (i >= 0 && i < m_count) ? m_a + i : nullptr; }
  const T* At(int i) const { return (i >= 0 && i < m_count) ? m_a + i : nullptr; }
  T* Last() { return (m_count > 0) ? m_a + (m_count - 1) : nullptr; }
  const T* Last() const { return (m_count > 0) ? m_a + (m_count - 1) : nullptr; }

  void Reverse() { std::reverse(m_a, m_a + m_count); }
  void Swap(int i, int j) {
    if (i != j) std::swap(m_a[i], m_a[j]);
  }

  // Index of the first element that compar finds equal to key, or -1.
  int Search(const T* key, int (*compar)(const T*, const T*)) const {
    for (int i = 0; i < m_count; i++)
      if (!compar(key, m_a + i)) return i;
    return -1;
  }
  // The array must be sorted by compar. Index of an element equal to key, or -1.
  int BinarySearch(const T* key, int (*compar)(const T*, const T*)) const { return BinarySearch(key, compar, m_count); }
  int BinarySearch(const T* key, int (*compar)(const T*, const T*), int count) const {
    if (count > m_count) count = m_count;
    int lo = 0, hi = count;
    while (key && lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      const int c = compar(key, m_a + mid);
      if (c == 0) return mid;
      if (c < 0) hi = mid;
      else lo = mid + 1;
    }
    return -1;
  }

  bool HeapSort(int (*compar)(const T*, const T*)) {
    if (!m_a || m_count <= 0 || !compar) return false;
    auto less = [compar](const T& a, const T& b) { return compar(&a, &b) < 0; };
    std::make_heap(m_a, m_a + m_count, less);
    std::sort_heap(m_a, m_a + m_count, less);
    return true;
  }
  bool QuickSort(int (*compar)(const T*, const T*)) {
    if (!m_a || m_count <= 0 || !compar) return false;
    std::sort(m_a, m_a + m_count, [compar](const T& a, const T& b) { return compar(&a, &b) < 0; });
    return true;
  }
  // Fills index[] (Count() entries) so that the elements in index order are increasing; equal
  // elements keep their order. The array itself is not changed.
  bool Sort(ON::sort_algorithm, int* index, int (*compar)(const T*, const T*)) const {
    if (!m_a || m_count <= 0 || !compar || !index) return false;
    for (int i = 0; i < m_count; i++) index[i] = i;
    const T* a = m_a;
    std::stable_sort(index, index + m_count, [a, compar](int i, int j) { return compar(a + i, a + j) < 0; });
    return true;
  }

 protected:
  ON_ArrayStorage() noexcept = default;
  ON_ArrayStorage(ON_ArrayStorage<T>&& src) noexcept { TakeStorage(src); }
  ON_ArrayStorage(const ON_ArrayStorage<T>&) = delete;
  ON_ArrayStorage<T>& operator=(const ON_ArrayStorage<T>&) = delete;
  ~ON_ArrayStorage() = default;

  // Takes src's memory; src is left empty. This array's own memory must be freed already.
  void TakeStorage(ON_ArrayStorage<T>& src) noexcept {
    m_a = src.m_a;
    m_count = src.m_count;
    m_capacity = src.m_capacity;
    src.m_a = nullptr;
    src.m_count = src.m_capacity = 0;
  }

  T* m_a = nullptr;
  int m_count = 0;
  int m_capacity = 0;
};

template <class T>
class ON_SimpleArray : public ON_ArrayStorage<T> {
  static_assert(std::is_trivially_copyable<T>::value,
                "ON_SimpleArray copies elements bitwise; use ON_ClassArray for this type");

 public:
  ON_SimpleArray() noexcept = default;
  explicit ON_SimpleArray(size_t initialCapacity) : ON_SimpleArray() {
    if (initialCapacity > 0) SetCapacity(initialCapacity);
  }
  ON_SimpleArray(const ON_SimpleArray<T>& src) : ON_SimpleArray() { *this = src; }
  ON_SimpleArray(ON_SimpleArray<T>&& src) noexcept : ON_ArrayStorage<T>(std::move(src)) {}
  virtual ~ON_SimpleArray() { SetCapacity(0); }

  ON_SimpleArray<T>& operator=(const ON_SimpleArray<T>& src) {
    if (this != &src) {
      if (src.m_count <= 0) {
        m_count = 0;
      } else {
        if (m_capacity < src.m_count) SetCapacity(src.m_count);
        if (m_a) {
          m_count = src.m_count;
          std::memcpy(static_cast<void*>(m_a), src.m_a, m_count * sizeof(T));
        }
      }
    }
    return *this;
  }
  ON_SimpleArray<T>& operator=(ON_SimpleArray<T>&& src) noexcept {
    if (this != &src) {
      Destroy();
      this->TakeStorage(src);
    }
    return *this;
  }

  // Appends a zeroed element and returns it.
  T& AppendNew() {
    if (m_count == m_capacity) Reserve(NewCapacity());
    std::memset(static_cast<void*>(&m_a[m_count]), 0, sizeof(T));
    return m_a[m_count++];
  }
  void Append(const T& x) {
    if (m_count == m_capacity) {
      const T copy = x;  // x may be an element of this array
      Reserve(NewCapacity());
      m_a[m_count++] = copy;
      return;
    }
    m_a[m_count++] = x;
  }
  void Append(int count, const T* p) {
    if (count <= 0 || !p) return;
    if (count + m_count > m_capacity) {
      int newCapacity = NewCapacity();
      if (newCapacity < count + m_count) newCapacity = count + m_count;
      if (p >= m_a && p < m_a + m_capacity) {
        // p points into this array, which is about to move.
        ON_SimpleArray<T> copy;
        copy.Append(count, p);
        Reserve(newCapacity);
        std::memcpy(static_cast<void*>(m_a + m_count), copy.m_a, count * sizeof(T));
        m_count += count;
        return;
      }
      Reserve(newCapacity);
    }
    std::memmove(static_cast<void*>(m_a + m_count), p, count * sizeof(T));
    m_count += count;
  }
  void Insert(int i, const T& x) {
    if (i < 0 || i > m_count) return;
    const T copy = x;
    if (m_count == m_capacity) Reserve(NewCapacity());
    std::memmove(static_cast<void*>(m_a + i + 1), m_a + i, (m_count - i) * sizeof(T));
    m_a[i] = copy;
    m_count++;
  }
  void Remove() { Remove(m_count - 1); }
  virtual void Remove(int i) {
    if (i < 0 || i >= m_count) return;
    std::memmove(static_cast<void*>(m_a + i), m_a + i + 1, (m_count - 1 - i) * sizeof(T));
    m_count--;
    std::memset(static_cast<void*>(&m_a[m_count]), 0, sizeof(T));
  }
  // Count becomes 0; the memory stays and is zeroed.
  void Empty() {
    if (m_a) std::memset(static_cast<void*>(m_a), 0, m_capacity * sizeof(T));
    m_count = 0;
  }

  using ON_ArrayStorage<T>::Search;
  using ON_ArrayStorage<T>::Sort;
  // Index of the first element bitwise equal to key, or -1.
  int Search(const T& key) const {
    for (int i = 0; i < m_count; i++)
      if (!std::memcmp(&key, m_a + i, sizeof(T))) return i;
    return -1;
  }
  bool Sort(ON::sort_algorithm, int* index, int (*compar)(const T*, const T*, void*), void* p) const {
    if (!m_a || m_count <= 0 || !compar || !index) return false;
    for (int i = 0; i < m_count; i++) index[i] = i;
    const T* a = m_a;
    std::stable_sort(index, index + m_count, [a, compar, p](int i, int j) { return compar(a + i, a + j, p) < 0; });
    return true;
  }
  // Element i becomes the former element index[i].
  bool Permute(const int* index) {
    if (!m_a || m_count <= 0 || !index) return false;
    ON_SimpleArray<T> buffer(*this);
    for (int i = 0; i < m_count; i++) m_a[i] = buffer.m_a[index[i]];
    return true;
  }
  // Zeroes the whole capacity; the count is unchanged.
  void Zero() {
    if (m_a && m_capacity > 0) std::memset(static_cast<void*>(m_a), 0, m_capacity * sizeof(T));
  }
  void MemSet(unsigned char value) {
    if (m_a && m_capacity > 0) std::memset(static_cast<void*>(m_a), value, m_capacity * sizeof(T));
  }

  // Grows the capacity to at least newCapacity.
  T* Reserve(size_t newCapacity) {
    if (static_cast<size_t>(m_capacity) < newCapacity) SetCapacity(newCapacity);
    return m_a;
  }
  void Shrink() { SetCapacity(m_count); }
  // Frees the memory; count and capacity become 0.
  void Destroy() { SetCapacity(0); }

  // (Re)allocates capacity elements through the kernel heap; capacity 0 frees ptr.
  virtual T* Realloc(T* ptr, int capacity) {
    return static_cast<T*>(onrealloc(ptr, static_cast<size_t>(capacity) * sizeof(T)));
  }

  // Sets the count when it does not exceed the capacity.
  void SetCount(int count) {
    if (count >= 0 && count <= m_capacity) m_count = count;
  }
  T* SetCapacity(size_t newCapacity) {
    if (m_capacity == 0) {
      m_a = nullptr;
      m_count = 0;
    }
    const int capacity = (newCapacity > 0 && newCapacity < 0x7FFFFFFF) ? static_cast<int>(newCapacity) : 0;
    if (capacity == m_capacity) return m_a;
    if (capacity > 0) {
      if (m_count > capacity) m_count = capacity;
      T* p = Realloc(m_a, capacity);
      if (p) {
        if (capacity > m_capacity)
          std::memset(static_cast<void*>(p + m_capacity), 0, (capacity - m_capacity) * sizeof(T));
        m_a = p;
        m_capacity = capacity;
      }
      // On failure the old block stays valid and keeps its elements.
    } else if (m_a) {
      Realloc(m_a, 0);
      m_a = nullptr;
      m_count = m_capacity = 0;
    }
    return m_a;
  }
  int NewCapacity() const { return ON_ArrayNewCapacity(m_count, sizeof(T)); }
  // Makes the array count elements long for the caller to fill, as bulk reads do: unlike
  // SetCapacity(), slots gained are not zeroed, so the memory is written once. Elements the caller
  // does not overwrite hold undefined bytes. Returns the storage, or null with the array unchanged
  // when count is out of range or the memory cannot be had.
  T* SetCountForOverwrite(int count) {
    if (count < 0 || count >= 0x7FFFFFFF) return nullptr;
    if (m_capacity == 0) {
      m_a = nullptr;
      m_count = 0;
    }
    if (count > m_capacity) {
      T* p = Realloc(m_a, count);
      if (!p) return nullptr;
      m_a = p;
      m_capacity = count;
    }
    m_count = count;
    return m_a;
  }

  // Hands the memory to the caller (free it with onfree) and empties the array.
  T* KeepArray() {
    T* p = m_a;
    m_a = nullptr;
    m_count = m_capacity = 0;
    return p;
  }
  // Takes memory allocated with onmalloc as the array's storage.
  void SetArray(T* p, int count, int capacity) {
    if (m_a && m_a != p) Destroy();
    m_a = p;
    m_count = count;
    m_capacity = capacity;
  }

 protected:
  using ON_ArrayStorage<T>::m_a;
  using ON_ArrayStorage<T>::m_count;
  using ON_ArrayStorage<T>::m_capacity;
};

template <class T>
class ON_ClassArray : public ON_ArrayStorage<T> {
 public:
  ON_ClassArray() noexcept = default;
  explicit ON_ClassArray(size_t initialCapacity) : ON_ClassArray() {
    if (initialCapacity > 0) SetCapacity(initialCapacity);
  }
  ON_ClassArray(const ON_ClassArray<T>& src) : ON_ClassArray() { *this = src; }
  ON_ClassArray(ON_ClassArray<T>&& src) noexcept : ON_ArrayStorage<T>(std::move(src)) {}
  virtual ~ON_ClassArray() { SetCapacity(0); }

  ON_ClassArray<T>& operator=(const ON_ClassArray<T>& src) {
    if (this != &src) {
      if (src.m_count <= 0) {
        m_count = 0;
      } else {
        if (m_capacity < src.m_count) SetCapacity(src.m_count);
        if (m_a) {
          m_count = src.m_count;
          for (int i = 0; i < m_count; i++) m_a[i] = src.m_a[i];
        }
      }
    }
    return *this;
  }
  ON_ClassArray<T>& operator=(ON_ClassArray<T>&& src) noexcept {
    if (this != &src) {
      Destroy();
      this->TakeStorage(src);
    }
    return *this;
  }

  // Appends a default-constructed element and returns it.
  T& AppendNew() {
    if (m_count == m_capacity) {
      Reserve(NewCapacity());
    } else {
      DestroyElement(m_a[m_count]);
      ConstructDefaultElement(&m_a[m_count]);
    }
    return m_a[m_count++];
  }
  void Append(const T& x) {
    if (m_count == m_capacity) {
      if (m_a && &x >= m_a && &x < m_a + m_capacity) {
        // x is an element of this array, which is about to move.
        T copy;
        copy = x;
        Reserve(NewCapacity());
        m_a[m_count++] = copy;
        return;
      }
      Reserve(NewCapacity());
    }
    m_a[m_count++] = x;
  }
  void Append(int count, const T* p) {
    if (count <= 0 || !p) return;
    if (count + m_count > m_capacity) {
      if (m_a && p >= m_a && p < m_a + m_capacity) {
        ON_ClassArray<T> copy;
        copy.Append(count, p);
        Append(count, copy.m_a);
        return;
      }
      int newCapacity = NewCapacity();
      if (newCapacity < count + m_count) newCapacity = count + m_count;
      Reserve(newCapacity);
    }
    for (int i = 0; i < count; i++) m_a[m_count++] = p[i];
  }
  void Insert(int i, const T& x) {
    if (i < 0 || i > m_count) return;
    T copy;
    copy = x;
    if (m_count == m_capacity) Reserve(NewCapacity());
    for (int j = m_count; j > i; j--) m_a[j] = std::move(m_a[j - 1]);
    m_a[i] = std::move(copy);
    m_count++;
  }
  void Remove() { Remove(m_count - 1); }
  virtual void Remove(int i) {
    if (i < 0 || i >= m_count) return;
    for (int j = i; j < m_count - 1; j++) m_a[j] = std::move(m_a[j + 1]);
    m_count--;
    DestroyElement(m_a[m_count]);
    ConstructDefaultElement(&m_a[m_count]);
  }
  // Count becomes 0; every element is destroyed (last first) and rebuilt as a default element.
  void Empty() {
    for (int i = m_count - 1; i >= 0; i--) {
      DestroyElement(m_a[i]);
      ConstructDefaultElement(&m_a[i]);
    }
    m_count = 0;
  }
  bool Permute(const int* index) {
    if (!m_a || m_count <= 0 || !index) return false;
    ON_ClassArray<T> buffer(m_count);
    for (int i = 0; i < m_count; i++) buffer.m_a[i] = std::move(m_a[i]);
    for (int i = 0; i < m_count; i++) m_a[i] = std::move(buffer.m_a[index[i]]);
    return true;
  }
  // Rebuilds every slot of the capacity as a default element; the count is unchanged.
  void Zero() {
    for (int i = m_capacity - 1; i >= 0; i--) {
      DestroyElement(m_a[i]);
      ConstructDefaultElement(&m_a[i]);
    }
  }

  T* Reserve(size_t newCapacity) {
    if (static_cast<size_t>(m_capacity) < newCapacity) SetCapacity(newCapacity);
    return m_a;
  }
  void Shrink() { SetCapacity(m_count); }
  // Destroys every slot (last first) and frees the memory; count and capacity become 0.
  void Destroy() { SetCapacity(0); }

  // Moves the live slots of ptr (the first min(Capacity(), capacity) of them) into a block of
  // capacity slots and frees ptr; capacity 0 only frees ptr. Slots beyond the live ones are raw
  // memory that SetCapacity() builds.
  virtual T* Realloc(T* ptr, int capacity) {
    if (capacity <= 0) {
      onfree(ptr);
      return nullptr;
    }
    if constexpr (std::is_trivially_copyable<T>::value) {
      return static_cast<T*>(onrealloc(ptr, static_cast<size_t>(capacity) * sizeof(T)));
    } else {
      T* p = static_cast<T*>(onmalloc(static_cast<size_t>(capacity) * sizeof(T)));
      const int live = ptr ? std::min(m_capacity, capacity) : 0;
      if (!p) return nullptr;
      for (int i = 0; i < live; i++) {
        RelocateElement(ptr + i, p + i);
        ptr[i].~T();
      }
      onfree(ptr);
      return p;
    }
  }

  void SetCount(int count) {
    if (count >= 0 && count <= m_capacity) m_count = count;
  }
  T* SetCapacity(size_t newCapacity) {
    if (m_capacity == 0) {
      m_a = nullptr;
      m_count = 0;
    }
    const int capacity = (newCapacity > 0 && newCapacity < 0x7FFFFFFF) ? static_cast<int>(newCapacity) : 0;
    if (capacity <= 0) {
      if (m_a) {
        for (int i = m_capacity - 1; i >= 0; i--) DestroyElement(m_a[i]);
        Realloc(m_a, 0);
        m_a = nullptr;
      }
      m_count = 0;
      m_capacity = 0;
    } else if (m_capacity < capacity) {
      T* p = Realloc(m_a, capacity);
      if (p) {
        for (int i = m_capacity; i < capacity; i++) ConstructDefaultElement(&p[i]);
        m_a = p;
        m_capacity = capacity;
      }
    } else if (m_capacity > capacity) {
      for (int i = m_capacity - 1; i >= capacity; i--) DestroyElement(m_a[i]);
      if (m_count > capacity) m_count = capacity;
      m_capacity = capacity;
      T* p = Realloc(m_a, capacity);
      if (p) m_a = p;
    }
    return m_a;
  }
  int NewCapacity() const { return ON_ArrayNewCapacity(m_count, sizeof(T)); }

 protected:
  // Builds a default element in the raw memory at p.
  virtual void ConstructDefaultElement(T* p) { new (p) T; }
  // Runs the element's destructor; the memory stays.
  virtual void DestroyElement(T& x) { x.~T(); }
  // Builds a copy of *from in the raw memory at to, taking what it can from *from.
  static void RelocateElement(T* from, T* to) {
    if constexpr (std::is_move_constructible<T>::value) {
      new (to) T(std::move(*from));
    } else {
      new (to) T;
      *to = *from;
    }
  }

  using ON_ArrayStorage<T>::m_a;
  using ON_ArrayStorage<T>::m_count;
  using ON_ArrayStorage<T>::m_capacity;
};

// An array of ON_Object-derived classes; MemoryRelocate() is called on elements that move.
template <class T>
class ON_ObjectArray : public ON_ClassArray<T> {
 public:
  ON_ObjectArray() = default;
  explicit ON_ObjectArray(size_t initialCapacity) : ON_ClassArray<T>(initialCapacity) {}
  ON_ObjectArray(const ON_ObjectArray<T>& src) : ON_ClassArray<T>(src) {}
  ON_ObjectArray<T>& operator=(const ON_ObjectArray<T>& src) {
    ON_ClassArray<T>::operator=(src);
    return *this;
  }
  ~ON_ObjectArray() override = default;

  T* Realloc(T* ptr, int capacity) override {
    T* p = ON_ClassArray<T>::Realloc(ptr, capacity);
    if (p && p != ptr) {
      const int live = std::min(this->m_capacity, capacity);
      for (int i = 0; i < live; i++) p[i].MemoryRelocate();
    }
    return p;
  }
};

template <class T>
int ON_CompareIncreasing(const T* a, const T* b) {
  if (*a < *b) return -1;
  if (*b < *a) return 1;
  return 0;
}

template <class T>
int ON_CompareDecreasing(const T* a, const T* b) {
  if (*b < *a) return -1;
  if (*a < *b) return 1;
  return 0;
}
