# The outside program's CMake project; install_test.sh copies it in as CMakeLists.txt.
cmake_minimum_required(VERSION 3.16)
project(convert_stl CXX)
find_package(WyrLib60 6 REQUIRED)
add_executable(convert_stl convert_stl.cpp)
target_link_libraries(convert_stl PRIVATE WyrLib60::WyrLib60)
