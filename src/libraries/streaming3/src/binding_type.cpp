/*
 * A value of two strings, an interface ID and a proxy CID, used to tell whether two binding
 * partners have the same interface. Constructors and assignments all end in Create, which stores
 * both strings and turns null into an empty text. IsEqual goes by the interface ID alone.
 * Serialize and Deserialize rely on the same order of fields, so a change in one has to be made in
 * both.
 */
#include <vexostreaming3/binding_type.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>

#include <cstring>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace
{

const tChar* or_empty(const tChar* i_strText)
{
    return i_strText ? i_strText : "";
}

} // namespace

cBindingType::cBindingType(const tChar* i_strInterfaceIID, const tChar* i_strProxyCID)
{
    Create(i_strInterfaceIID, i_strProxyCID);
}

// The base is default constructed: only the two strings are copied, nothing of the other object's
// base state.
cBindingType::cBindingType(const cBindingType& i_oOther)
    : dava::catwo::object<IBindingType, dava::ant::IClassInfo, dava::ant::ISerializable>()
{
    Create(i_oOther.m_strInterfaceIID.GetPtr(), i_oOther.m_strProxyCID.GetPtr());
}

cBindingType::cBindingType(cBindingType&& i_oOther) : cBindingType(static_cast<const cBindingType&>(i_oOther))
{
}

cBindingType::cBindingType(const IBindingType& i_oOther)
{
    *this = i_oOther;
}

cBindingType::~cBindingType() = default;

cBindingType& cBindingType::operator=(const cBindingType& i_oOther)
{
    // Without this test Create would assign each string from a pointer into its own buffer.
    if (this != &i_oOther)
    {
        Create(i_oOther.m_strInterfaceIID.GetPtr(), i_oOther.m_strProxyCID.GetPtr());
    }
    return *this;
}

cBindingType& cBindingType::operator=(cBindingType&& i_oOther)
{
    return *this = static_cast<const cBindingType&>(i_oOther);
}

cBindingType& cBindingType::operator=(const IBindingType& i_oOther)
{
    // Both IDs are read before Create changes anything, so this also works when i_oOther is this
    // very object. A getter that fails leaves an empty ID and doesn't fail the assignment.
    vexo_util::cString strIID;
    vexo_util::cString strCID;
    if (i_oOther.GetInterfaceID(base::ant::vexo_string<vexo_util::cString>(&strIID)).IsFailed())
    {
        // Drops whatever the failed call may have written already.
        strIID.Clear();
    }
    if (i_oOther.GetInterfaceProxyCID(base::ant::vexo_string<vexo_util::cString>(&strCID)).IsFailed())
    {
        strCID.Clear();
    }
    Create(strIID.GetPtr(), strCID.GetPtr());
    return *this;
}

tResult cBindingType::Create(const tChar* i_strInterfaceIID, const tChar* i_strProxyCID)
{
    m_strInterfaceIID = or_empty(i_strInterfaceIID);
    m_strProxyCID = or_empty(i_strProxyCID);
    return ERR_NOERROR;
}

tResult cBindingType::GetInterfaceID(base::ant::IString&& o_strIID) const
{
    return o_strIID.Set(m_strInterfaceIID.GetPtr());
}

tResult cBindingType::GetInterfaceProxyCID(base::ant::IString&& o_strCID) const
{
    return o_strCID.Set(m_strProxyCID.GetPtr());
}

// Two types are equal if their interface IDs match exactly, case included; the proxy CID is not
// compared. "video" equals "video" with another CID, but not "Video". An empty or unreadable ID
// equals nothing, so a cBindingType("", "") isn't even equal to itself.
tBool cBindingType::IsEqual(const IBindingType& i_oOther) const
{
    vexo_util::cString strOther;
    if (i_oOther.GetInterfaceID(base::ant::vexo_string<vexo_util::cString>(&strOther)).IsFailed())
    {
        strOther.Clear();
    }
    const tChar* strOwn = or_empty(m_strInterfaceIID.GetPtr());
    const tChar* strTheirs = or_empty(strOther.GetPtr());
    if (*strOwn == '\0' || *strTheirs == '\0')
    {
        return false;
    }
    return std::strcmp(strOwn, strTheirs) == 0;
}

tUInt8 cBindingType::GetCurrentSerializerVersion() const
{
    return serializer_info::SerializerVersion;
}

const tChar* cBindingType::GetCID() const
{
    return dava::ant::get_class_id<cBindingType>();
}

const tChar* cBindingType::GetCLabel() const
{
    return dava::ant::get_class_label<cBindingType>();
}

dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
cBindingType::GetCDependencies() const
{
    return dava::ant::get_class_dependencies<cBindingType>();
}

dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
cBindingType::GetCVersions() const
{
    return dava::ant::get_class_versions<cBindingType>();
}

// Writes the version byte, then the interface ID, then the proxy CID, and stops at the first
// failure; fields written by then are not taken back here.
tResult cBindingType::Serialize(dava::ant::IStream& o_oStream) const
{
    tSize szTotal = 0;
    const tUInt8 ui8Version = serializer_info::SerializerVersion;
    tResult oResult = dava::ant::dava_write_to_stream(o_oStream, ui8Version, szTotal);
    if (oResult.IsOk())
    {
        oResult = dava::ant::dava_write_to_stream_string(o_oStream, m_strInterfaceIID, szTotal);
    }
    if (oResult.IsOk())
    {
        oResult = dava::ant::dava_write_to_stream_string(o_oStream, m_strProxyCID, szTotal);
    }
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Serialize", "");
    }
    return ERR_NOERROR;
}

tResult cBindingType::Deserialize(const dava::ant::IStream& i_oStream)
{
    tSize szTotal = 0;
    tUInt8 ui8Version = 0;
    // Read into copies: a stored length of 0 keeps the text as it was, and
    // a failed or cut-off read changes nothing.
    vexo_util::cString strInterfaceIID = m_strInterfaceIID;
    vexo_util::cString strProxyCID = m_strProxyCID;
    // Same order as in Serialize; each step runs only if the one before succeeded, as it starts
    // where that one ended.
    tResult oResult = dava::ant::dava_read_from_stream(i_oStream, ui8Version, szTotal);
    if (oResult.IsOk())
    {
        oResult = dava::ant::dava_read_from_stream_string(i_oStream, strInterfaceIID, szTotal);
    }
    if (oResult.IsOk())
    {
        oResult = dava::ant::dava_read_from_stream_string(i_oStream, strProxyCID, szTotal);
    }
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Deserialize", "");
    }
    // The version is read and not examined.
    m_strInterfaceIID = strInterfaceIID;
    m_strProxyCID = strProxyCID;
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
