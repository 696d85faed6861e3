// Text across plug-in borders. A plug-in never hands its own string object
// to another one: an operation that delivers text takes IString&& and the
// caller passes a temporary adapter over its own string (vexo_string); the
// callee calls Set once with the whole text. An operation that reads text
// takes IString const&. Neither side keeps the interface beyond the call.
//
// The slot order (Set, Get, GetLength) is called across deliverables and
// must never change.
#ifndef VEXOBASE_STRING_INTF_H
#define VEXOBASE_STRING_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

/// A zero-terminated character string owned by the other side of a call.
class IString
{
public:
    static constexpr tSize InvalidPos = static_cast<tSize>(-1);

    /// Replaces the whole text with the characters of @p i_strValue.
    virtual tResult Set(const tChar* i_strValue) = 0;
    /// Never null.
    virtual const tChar* Get() const = 0;
    virtual tSize GetLength() const = 0;

protected:
    // Not virtual, no slot: adapters live on the caller's stack only.
    ~IString() = default;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_STRING_INTF_H
