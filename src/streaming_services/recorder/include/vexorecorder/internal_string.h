// The file name that a start, split or stop command carries through the
// recorder queue. Immutable: any thread may read it.
//
//     object_ptr<const IObject> pName = make_object_ptr<cInternalString>("/data/rec.vexodat");
#ifndef VEXORECORDER_INTERNAL_STRING_H
#define VEXORECORDER_INTERNAL_STRING_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

/// The slots follow those of IObject and must never change.
class IInternalString : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IInternalString, "iid.recorder.internal_string");

    /// NUL-terminated; lives as long as the object.
    virtual const tChar* GetValue() const = 0;

protected:
    ~IInternalString() = default;
};

class cInternalString : public dava::catwo::object<IInternalString>
{
public:
    /// Keeps a copy of @p strValue; null gives the empty text.
    explicit cInternalString(const tChar* strValue);

    const tChar* GetValue() const override;

private:
    const vexo_util::cString m_strValue;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_INTERNAL_STRING_H
