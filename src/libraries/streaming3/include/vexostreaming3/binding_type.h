// cBindingType, the one implementation of IBindingType, and binding_type<T>,
// with which plug-ins describe the interfaces they bind:
//
//     binding_type<IMyService> oType; // interface id of IMyService, no proxy
//
// A binding type is always made from texts or from another binding type;
// there is no class factory for it.
#ifndef VEXOSTREAMING3_BINDING_TYPE_H
#define VEXOSTREAMING3_BINDING_TYPE_H

#include <vexostreaming3/binding_type_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/serializable_intf.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cBindingType
    : public dava::catwo::object<IBindingType, dava::ant::IClassInfo, dava::ant::ISerializable>
{
public:
    VEXO_DAVA_CLASS_INFO(cBindingType, "binding_type.streaming.vexo.cid", "Binding Type");

    struct serializer_info
    {
        static constexpr tUInt8 SerializerVersion = 1;
    };

    cBindingType(const tChar* i_strInterfaceIID, const tChar* i_strProxyCID);
    cBindingType(const cBindingType& i_oOther);
    /// Copies: the source keeps its texts.
    cBindingType(cBindingType&& i_oOther);
    /// A failed read of the other's texts counts as empty.
    explicit cBindingType(const IBindingType& i_oOther);
    ~cBindingType() override;

    cBindingType& operator=(const cBindingType& i_oOther);
    cBindingType& operator=(cBindingType&& i_oOther);
    cBindingType& operator=(const IBindingType& i_oOther);

    /// Null texts count as empty; always ERR_NOERROR.
    tResult Create(const tChar* i_strInterfaceIID, const tChar* i_strProxyCID);

    tResult GetInterfaceID(base::ant::IString&& o_strIID) const override;
    tResult GetInterfaceProxyCID(base::ant::IString&& o_strCID) const override;
    tBool IsEqual(const IBindingType& i_oOther) const override;

    tUInt8 GetCurrentSerializerVersion() const override;
    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
    GetCDependencies() const override;
    dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetCVersions() const override;
    /// A failed or cut-off write is returned with its place added.
    tResult Serialize(dava::ant::IStream& o_oStream) const override;
    /**
     * A stored empty text leaves the member as it was. A failed or cut-off
     * read is returned with its place added and leaves both texts
     * unchanged.
     */
    tResult Deserialize(const dava::ant::IStream& i_oStream) override;

private:
    class cBindingTypePrivate;
    // Never filled.
    vexo_util::d_ptr<cBindingType, cBindingTypePrivate> _d;
    vexo_util::cString m_strInterfaceIID;
    vexo_util::cString m_strProxyCID;
};

template <typename INTERFACE>
class binding_type : public cBindingType
{
public:
    binding_type() : cBindingType(dava::ant::get_iid<INTERFACE>(), "") {}
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_TYPE_H
