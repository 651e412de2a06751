#pragma once

#include "Entities.h"

#include <vector>

namespace vmk {
class CGeoRecognize;
}

namespace ikat {

class Model;

// One body of an analysed blob: where it lies in the blob, the id it is stored under and the
// matrix its instance gets.
struct BodyAnalysis
{
    int32_t offset = 0;
    int32_t length = 0;
    uint64_t bodyId = 0;
    Matrix4 matrix{};
};

// Decodes a blob body by body, placing each by the matrix and asking the recognizer for an
// equal earlier body. Throws BlobError for a malformed blob.
std::vector<BodyAnalysis> analyseSameBodies(Model &model, const uint8_t *blob, int32_t length,
                                            const Matrix4 &matrix);

// left := left x right, passing over identity factors so that they change no bit.
void multiplyPlacement(Matrix4 &left, const Matrix4 &right);
bool isIdentityMatrix(const Matrix4 &matrix);

// Adds the blob's bodies to the EDO: equal bodies refer to the stored one, new ones are stored.
bool addBlobGeometry(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix);

} // namespace ikat
