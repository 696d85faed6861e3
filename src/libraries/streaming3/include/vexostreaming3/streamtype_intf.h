// Stream types and their meta types. A stream type describes what the
// samples of a stream hold: a set of properties (its configuration) under a
// meta type, the named kind of stream type with its default properties and
// its compatibility rule. Both are called across plug-in borders: the slot
// orders must never change.
#ifndef VEXOSTREAMING3_STREAMTYPE_INTF_H
#define VEXOSTREAMING3_STREAMTYPE_INTF_H

#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/version.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IStreamType;

/// A named kind of stream type.
class IStreamMetaType : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamMetaType, "streamtypedef.ant.streaming.vexo.iid");

    virtual tResult GetMetaTypeName(base::ant::IString&& o_strTypeName) const = 0;
    virtual vexo_util::tVersion GetVersion() const = 0;
    /// The properties every new stream type of this kind starts with.
    virtual tResult GetDefaultConfig(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const = 0;
    virtual tResult GetParent(
        dava::ant::iobject_ptr<const IStreamMetaType>& o_pParentTypeDef) const = 0;
    /// Success when a stream of @p i_oSourceType may go where
    /// @p i_oDestinationType is expected; asked of the destination's meta type.
    virtual tResult IsCompatible(const IStreamType& i_oSourceType,
                                 const IStreamType& i_oDestinationType) const = 0;

protected:
    // Ended through IObject::Destroy only.
    ~IStreamMetaType() = default;
};

/// The description of the samples of one stream.
class IStreamType : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamType, "streamtype.ant.streaming.vexo.iid");

    virtual tResult GetMetaTypeName(base::ant::IString&& o_strName) const = 0;
    virtual vexo_util::tVersion GetVersion() const = 0;
    virtual tResult GetConfig(dava::ant::iobject_ptr<base::ant::IProperties>& o_pProperties) = 0;
    virtual tResult GetConfig(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const = 0;
    virtual tResult GetMetaType(dava::ant::iobject_ptr<const IStreamMetaType>& o_pParent) const = 0;

protected:
    ~IStreamType() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMTYPE_INTF_H
