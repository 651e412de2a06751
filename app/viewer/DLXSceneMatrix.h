// Stored 4x4 matrices (row by row, translation in elements 12-14) as scene transforms.
#pragma once

#include "DLXEdoBody.h"

#include <values/CMatrix4.h>

#include <algorithm>

inline vmk::CMatrix4f sceneMatrix(const DLXMatrix &matrix)
{
    vmk::CMatrix4f result;
    std::copy(matrix.begin(), matrix.end(), result.m);
    return result;
}
