// Which solver wrote a result file (from its name), and where a named quantity stands in the
// header lines of an Abaqus printed-output table.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace post {

// Result kind code from the full file name: 1 NISA static, 11/12 NEi Nastran, 20 Marc, 25 ELF,
// 30 Abaqus printed output, 40 CalculiX, 55-58 FrontISTR, 70 OpenFOAM; 0 when the name tells
// nothing.
std::int32_t define_k10_f(const State& st, const std::string& buf);

// Column of quantity Buf2 in the element-table header Buf (0 when not found).
std::int32_t define_e11(const std::string& Buf2, const std::string& Buf);
// Number of columns of Buf2's family from its first column (0 when not determined).
std::int32_t define_e11n(const std::string& Buf2, const std::string& Buf);
// Column of quantity Buf2 in a node-table header Buf (0 when not found).
std::int32_t define_u1(const std::string& Buf2, const std::string& Buf);

}  // namespace post
