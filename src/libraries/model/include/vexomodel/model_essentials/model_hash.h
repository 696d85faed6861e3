// Hash folding of the configuration model. Hashes are compared only within
// one process and are never stored.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODEL_HASH_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODEL_HASH_H

#include <vexo_util/core/types.h>

#include <cstddef>
#include <functional>

namespace vexo
{
namespace model
{
namespace ant
{

/// seed ^= value + 0x9E3779B9 + (seed << 6) + (seed >> 2), wrapping.
inline tVoid hash_concat(std::size_t& nSeed, std::size_t nValue)
{
    nSeed ^= nValue + 0x9E3779B9u + (nSeed << 6) + (nSeed >> 2);
}

/// Folds the standard library's hash of @p oValue into @p nSeed.
template <typename T>
inline tVoid hash_combine(std::size_t& nSeed, const T& oValue)
{
    hash_concat(nSeed, std::hash<T>()(oValue));
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODEL_HASH_H
