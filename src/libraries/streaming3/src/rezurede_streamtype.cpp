/*
 * Implements a stream type as a pair: a property container and a shared pointer to a read-only
 * meta type. The container is created in each constructor and stays for the life of the object,
 * while the meta type may be missing and can be replaced. Setting a meta type object also applies
 * its defaults to the properties; setting one by name does not. Methods that need the meta type
 * check for it first and return an error or a zero version without it.
 */
#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <new>

namespace vexo
{
namespace streaming
{
namespace hollow
{

using ant::IStreamMetaType;
using ant::IStreamType;
using base::ant::cProperties;
using base::ant::IProperties;
using base::ant::IString;
using base::ant::vexo_string;
using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cString;
using vexo_util::tVersion;

namespace
{

/// GetConfig() hands out a reference, so the container must always exist.
object_ptr<cProperties> new_properties()
{
    object_ptr<cProperties> pProperties = make_object_ptr<cProperties>();
    if (!pProperties)
    {
        // Throwing here ends the constructor, so no stream type comes into being with a null
        // container; later code dereferences m_pProperties without a check.
        throw std::bad_alloc();
    }
    return pProperties;
}

tResult no_meta_type(tInt32 i_nLine, const tChar* i_strFunction)
{
    // The caller passes its own line and function name, so the error points at the method that
    // failed and not at this helper.
    return tResult(ERR_POINTER, "The stream type has no meta type", i_nLine, __FILE__,
                   i_strFunction);
}

} // namespace

cRezuredeStreamMetaType::cRezuredeStreamMetaType(const tChar* i_strMetaTypeName)
{
    SetMetaTypeName(i_strMetaTypeName);
}

cRezuredeStreamMetaType::~cRezuredeStreamMetaType() = default;

cRezuredeStreamType::cRezuredeStreamType(const tChar* i_strName)
    : m_pProperties(new_properties()),
      m_pStreamMetaType(make_object_ptr<cRezuredeStreamMetaType>(i_strName))
{
}

cRezuredeStreamType::cRezuredeStreamType(const iobject_ptr<const IStreamMetaType>& i_pMetaType)
    : m_pProperties(new_properties()), m_pStreamMetaType(i_pMetaType)
{
    // A null meta type is accepted here and leaves the properties without defaults; SetMetaType
    // refuses one with ERR_POINTER.
    if (m_pStreamMetaType)
    {
        ant::detail::apply_meta_type_defaults(*m_pProperties, *m_pStreamMetaType);
    }
}

cRezuredeStreamType::cRezuredeStreamType(const iobject_ptr<const IStreamType>& i_pStreamType)
    : m_pProperties(new_properties())
{
    const IStreamType* pSource = i_pStreamType.Get();
    if (pSource == nullptr)
    {
        return;
    }
    object_ptr<const IProperties> pSourceConfig;
    pSource->GetConfig(pSourceConfig);
    if (pSourceConfig)
    {
        // The properties are set into this object's own container, whereas the meta type fetched
        // below is held as a pointer to the source's object.
        m_pProperties->Set(*pSourceConfig);
    }
    pSource->GetMetaType(m_pStreamMetaType);
}

cRezuredeStreamType::~cRezuredeStreamType() = default;

tVoid cRezuredeStreamType::SetMetaTypeName(const tChar* i_strMetaTypeName)
{
    m_pStreamMetaType = make_object_ptr<cRezuredeStreamMetaType>(i_strMetaTypeName);
}

tResult cRezuredeStreamType::SetMetaType(const iobject_ptr<const IStreamMetaType>& i_pMetaType)
{
    if (i_pMetaType.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No meta type given", __LINE__, __FILE__, "SetMetaType");
    }
    // Store first, then apply: the defaults are read through the member just set.
    m_pStreamMetaType = object_ptr<const IStreamMetaType>(i_pMetaType);
    ant::detail::apply_meta_type_defaults(*m_pProperties, *m_pStreamMetaType);
    return ERR_NOERROR;
}

tResult cRezuredeStreamType::GetMetaTypeName(IString&& o_strName) const
{
    if (!m_pStreamMetaType)
    {
        return no_meta_type(__LINE__, "GetMetaTypeName");
    }
    try
    {
        // The name goes through a local string, so o_strName is written only after the meta type
        // has delivered it.
        cString strName;
        const tResult oResult = m_pStreamMetaType->GetMetaTypeName(vexo_string<cString>(&strName));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "GetMetaTypeName", "");
        }
        return o_strName.Set(strName.GetPtr());
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "GetMetaTypeName");
    }
}

tVersion cRezuredeStreamType::GetVersion() const
{
    if (!m_pStreamMetaType)
    {
        return tVersion{0, 0, 0, 0};
    }
    return m_pStreamMetaType->GetVersion();
}

tResult cRezuredeStreamType::GetConfig(iobject_ptr<IProperties>& o_pProperties)
{
    // Hands out the container itself, so changes made through the returned pointer show up in this
    // stream type.
    return o_pProperties.Reset(object_ptr<IProperties>(m_pProperties));
}

tResult cRezuredeStreamType::GetConfig(iobject_ptr<const IProperties>& o_pProperties) const
{
    return o_pProperties.Reset(object_ptr<const IProperties>(m_pProperties));
}

tResult cRezuredeStreamType::GetMetaType(iobject_ptr<const IStreamMetaType>& o_pParent) const
{
    if (!m_pStreamMetaType)
    {
        return no_meta_type(__LINE__, "GetMetaType");
    }
    return o_pParent.Reset(m_pStreamMetaType);
}

cProperties& cRezuredeStreamType::GetConfig()
{
    return *m_pProperties;
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
