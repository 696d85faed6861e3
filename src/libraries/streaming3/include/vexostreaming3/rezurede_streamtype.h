// Stream types whose meta type is known only by name (rebuilt from stored or
// transmitted properties), or whose meta type changes after construction:
//
//     object_ptr<cRezuredeStreamType> pType =
//         make_object_ptr<cRezuredeStreamType>("vexo/anonymous");
//     pType->GetConfig().SetProperty(property<tUInt32>("width", 640));
//
// A name-only meta type has no defaults and compares by the base rule
// (same meta type name and version).
#ifndef VEXOSTREAMING3_REZUREDE_STREAMTYPE_H
#define VEXOSTREAMING3_REZUREDE_STREAMTYPE_H

#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/version.h>

namespace vexo
{
namespace streaming
{
namespace hollow
{

/// A meta type that is nothing but a name.
class cRezuredeStreamMetaType : public ant::cStreamMetaType
{
public:
    /// A null name leaves the name empty.
    explicit cRezuredeStreamMetaType(const tChar* i_strMetaTypeName);
    ~cRezuredeStreamMetaType() override;

    cRezuredeStreamMetaType(const cRezuredeStreamMetaType&) = delete;
    cRezuredeStreamMetaType(cRezuredeStreamMetaType&&) = delete;
    cRezuredeStreamMetaType& operator=(const cRezuredeStreamMetaType&) = delete;
    cRezuredeStreamMetaType& operator=(cRezuredeStreamMetaType&&) = delete;
};

/**
 * A stream type made from a meta type name, a meta type object or another
 * stream type; its meta type can be replaced later, and the configuration
 * keeps its properties when it is. Made without a meta type (from an empty
 * pointer) it reports ERR_POINTER from the operations that need one.
 */
class cRezuredeStreamType : public dava::catwo::object<ant::IStreamType>
{
public:
    /// No defaults: a name-only meta type has none.
    explicit cRezuredeStreamType(const tChar* i_strName);
    /// The configuration starts with the meta type's defaults, parents' first.
    explicit cRezuredeStreamType(const dava::ant::iobject_ptr<const ant::IStreamMetaType>& i_pMetaType);
    /// The source's configuration and meta type object.
    explicit cRezuredeStreamType(const dava::ant::iobject_ptr<const ant::IStreamType>& i_pStreamType);
    ~cRezuredeStreamType() override;

    cRezuredeStreamType(const cRezuredeStreamType&) = delete;
    cRezuredeStreamType& operator=(const cRezuredeStreamType&) = delete;

    /// A new name-only meta type; the configuration is left unchanged.
    tVoid SetMetaTypeName(const tChar* i_strMetaTypeName);
    /**
     * Takes @p i_pMetaType and sets its defaults over the configuration.
     * @return ERR_POINTER for an empty pointer; nothing is changed then
     */
    tResult SetMetaType(const dava::ant::iobject_ptr<const ant::IStreamMetaType>& i_pMetaType);

    /// ERR_POINTER without a meta type.
    tResult GetMetaTypeName(base::ant::IString&& o_strName) const override;
    /// 0.0.0.0 without a meta type.
    vexo_util::tVersion GetVersion() const override;
    tResult GetConfig(dava::ant::iobject_ptr<base::ant::IProperties>& o_pProperties) override;
    tResult GetConfig(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const override;
    /// ERR_POINTER without a meta type; @p o_pParent is then untouched.
    tResult GetMetaType(dava::ant::iobject_ptr<const ant::IStreamMetaType>& o_pParent) const override;

    /// The container itself, for its own operations (CreateProperty).
    base::ant::cProperties& GetConfig();

private:
    dava::ant::object_ptr<base::ant::cProperties> m_pProperties;
    dava::ant::object_ptr<const ant::IStreamMetaType> m_pStreamMetaType;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_REZUREDE_STREAMTYPE_H
