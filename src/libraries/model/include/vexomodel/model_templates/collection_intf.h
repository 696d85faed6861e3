// The storage behind an XML-backed child list: the repeated child elements
// of one element, reached by position. Elements stay at one address while
// they are in the collection, so models may keep plain pointers to them.
#ifndef VEXOMODEL_MODEL_TEMPLATES_COLLECTION_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_COLLECTION_INTF_H

#include <vexo_util/core/types.h>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X>
class ICollection
{
public:
    virtual tInt32 Count() = 0;
    /// @throw std::out_of_range when @p nIndex is not below Count()
    virtual X& Get(tInt32 nIndex) = 0;
    virtual tVoid Clear() = 0;
    /// Appends a deep copy of @p oElement; the argument is only read.
    virtual tVoid Add(const X& oElement) = 0;
    /// Destroys the element at @p nIndex; false (and nothing changed) when
    /// there is none.
    virtual tBool Remove(tInt32 nIndex) = 0;
    /// Exchanges the places of two elements; the element objects move with
    /// their content. Indexes that name no element change nothing.
    virtual tVoid Swap(tInt32 nFirst, tInt32 nSecond) = 0;

protected:
    ~ICollection() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_COLLECTION_INTF_H
