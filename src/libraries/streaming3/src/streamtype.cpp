/*
 * Implements the basic meta type and stream type, along with the check whether one stream type can
 * be used where another is expected. A stream type pairs a meta type, which gives name and
 * version, with a property container of its own. Defaults flow from the meta type and its parents
 * into that container through apply_meta_type_defaults. The is_compatible overloads deal with null
 * pointers and then leave the decision to the meta type of the expected type.
 */
#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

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
using vexo_util::cVersion;
using vexo_util::tVersion;

namespace
{

// Takes the line and function from the caller, so the error points to the method that missed the
// meta type.
tResult no_meta_type(tInt32 i_nLine, const tChar* i_strFunction)
{
    return tResult(ERR_POINTER, "The stream type has no meta type", i_nLine, __FILE__,
                   i_strFunction);
}

} // namespace

cStreamMetaType::cStreamMetaType()
    : m_pDefaultProperties(make_object_ptr<cProperties>()), m_sVersion{0, 0, 0, 0}
{
}

cStreamMetaType::~cStreamMetaType() = default;

tResult cStreamMetaType::GetMetaTypeName(IString&& o_strTypeName) const
{
    return o_strTypeName.Set(m_strMetaTypeName.GetPtr());
}

tVersion cStreamMetaType::GetVersion() const
{
    return m_sVersion;
}

tResult cStreamMetaType::GetDefaultConfig(iobject_ptr<const IProperties>& o_pProperties) const
{
    if (!m_pDefaultProperties)
    {
        return ERR_POINTER;
    }
    return o_pProperties.Reset(m_pDefaultProperties);
}

tResult cStreamMetaType::GetParent(iobject_ptr<const IStreamMetaType>& o_pParentTypeDef) const
{
    // A meta type without a parent answers ERR_POINTER, which set_defaults takes as the end of the
    // chain and not as a failure.
    if (!m_pParentMetaType)
    {
        return ERR_POINTER;
    }
    return o_pParentTypeDef.Reset(m_pParentMetaType);
}

tResult cStreamMetaType::IsCompatible(const IStreamType& i_oSourceType,
                                      const IStreamType& i_oDestinationType) const
{
    try
    {
        // A type that cannot give its name counts as nameless.
        cString strDestinationName;
        cString strSourceName;
        i_oDestinationType.GetMetaTypeName(vexo_string<cString>(&strDestinationName));
        i_oSourceType.GetMetaTypeName(vexo_string<cString>(&strSourceName));

        // The content of the configuration is not compared. Fetching it just makes the check fail
        // for a destination that cannot give one.
        object_ptr<const IProperties> pDestinationConfig;
        const tResult oResult = i_oDestinationType.GetConfig(pDestinationConfig);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "IsCompatible", "");
        }

        if (cVersion(i_oSourceType.GetVersion()) != cVersion(i_oDestinationType.GetVersion()) ||
            strSourceName != strDestinationName)
        {
            return ERR_INVALID_TYPE;
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "IsCompatible");
    }
}

tResult cStreamMetaType::SetMetaTypeName(const tChar* i_strTypeName)
{
    // Tested before the assignment, so a null argument leaves the present name in place.
    if (i_strTypeName == nullptr)
    {
        return ERR_INVALID_ARG;
    }
    m_strMetaTypeName = i_strTypeName;
    return ERR_NOERROR;
}

cStreamType::cStreamType()
    : m_pProperties(make_object_ptr<cProperties>()),
      m_pStreamMetaType(make_object_ptr<cStreamMetaType>()),
      m_pTimeStamp(-1)
{
    // Either object may be null if it could not be created. The getters test for that again, so
    // construction itself does not report it.
    if (m_pProperties && m_pStreamMetaType)
    {
        InitPropertiesFromStreamTypeDefintion(*m_pProperties, *m_pStreamMetaType);
    }
}

// Takes the meta type from the other type but copies the configuration into a container of its
// own, so changing the properties of one does not affect the other. Defaults are not applied
// again; the copied configuration is taken as it is.
cStreamType::cStreamType(const IStreamType& i_oType) : m_pTimeStamp(-1)
{
    i_oType.GetMetaType(m_pStreamMetaType);
    object_ptr<const IProperties> pSourceConfig;
    i_oType.GetConfig(pSourceConfig);
    m_pProperties = make_object_ptr<cProperties>();
    if (m_pProperties && pSourceConfig)
    {
        m_pProperties->Set(*pSourceConfig);
    }
}

cStreamType::~cStreamType() = default;

tResult cStreamType::GetMetaTypeName(IString&& o_strName) const
{
    if (!m_pStreamMetaType)
    {
        return no_meta_type(__LINE__, "GetMetaTypeName");
    }
    try
    {
        // The name goes through a local string first, so o_strName is not touched when the meta
        // type fails to give one.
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

tVersion cStreamType::GetVersion() const
{
    if (!m_pStreamMetaType)
    {
        return tVersion{0, 0, 0, 0};
    }
    return m_pStreamMetaType->GetVersion();
}

tResult cStreamType::GetConfig(iobject_ptr<IProperties>& o_pProperties)
{
    if (!m_pProperties)
    {
        return ERR_POINTER;
    }
    // Hands out the container itself and not a copy: what the caller changes through it changes
    // this stream type.
    return o_pProperties.Reset(m_pProperties);
}

tResult cStreamType::GetConfig(iobject_ptr<const IProperties>& o_pProperties) const
{
    if (!m_pProperties)
    {
        return ERR_POINTER;
    }
    return o_pProperties.Reset(m_pProperties);
}

tResult cStreamType::GetMetaType(iobject_ptr<const IStreamMetaType>& o_pParent) const
{
    if (!m_pStreamMetaType)
    {
        return no_meta_type(__LINE__, "GetMetaType");
    }
    return o_pParent.Reset(m_pStreamMetaType);
}

namespace
{

// Climbs to the topmost parent first and writes the defaults on the way back down, so the more
// specific meta type writes last. If the parent has a default of 10 for a property and the child
// has 20, the 20 is written after the 10.
tVoid set_defaults(IProperties& o_oWhereToSet, const IStreamMetaType& i_oStreamTypeDefintion,
                   tSize i_nDepth)
{
    object_ptr<const IStreamMetaType> pParent;
    // The depth limit ends the recursion even if a chain of parents leads back to itself. Counting
    // starts at 0, so at most s_nMaxMetaTypeDepth parents are visited, and those further up are
    // left out.
    if (i_nDepth < detail::s_nMaxMetaTypeDepth && i_oStreamTypeDefintion.GetParent(pParent).IsOk() &&
        pParent)
    {
        set_defaults(o_oWhereToSet, *pParent, i_nDepth + 1);
    }
    object_ptr<const IProperties> pDefaults;
    if (i_oStreamTypeDefintion.GetDefaultConfig(pDefaults).IsOk() && pDefaults)
    {
        o_oWhereToSet.Set(*pDefaults);
    }
}

} // namespace

tVoid detail::apply_meta_type_defaults(IProperties& oProperties, const IStreamMetaType& oMetaType)
{
    set_defaults(oProperties, oMetaType, 0);
}

tResult cStreamType::InitPropertiesFromStreamTypeDefintion(
    IProperties& o_oWhereToSet, const IStreamMetaType& i_oStreamTypeDefintion)
{
    // A level whose defaults cannot be read is skipped without a report, so the result below is
    // success in that case too.
    detail::apply_meta_type_defaults(o_oWhereToSet, i_oStreamTypeDefintion);
    return ERR_NOERROR;
}

} // namespace ant

namespace flash
{

using ant::IStreamMetaType;
using ant::IStreamType;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

tResult checked_type_missing(tInt32 i_nLine)
{
    return tResult(ERR_INVALID_ARG, "pCheckedType is nullptr", i_nLine, __FILE__, "is_compatible");
}

} // namespace

// The expected type's meta type decides, with the checked type as source and the expected one as
// destination. The order matters, since a meta type's check need not be symmetric.
tResult is_compatible(const IStreamType& i_oCheckedType, const IStreamType& i_oExpectedType)
{
    try
    {
        object_ptr<const IStreamMetaType> pMetaType;
        const tResult oResult = i_oExpectedType.GetMetaType(pMetaType);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "is_compatible", "");
        }
        if (!pMetaType)
        {
            return tResult(ERR_POINTER, "The expected stream type has no meta type", __LINE__,
                           __FILE__, "is_compatible");
        }
        return pMetaType->IsCompatible(i_oCheckedType, i_oExpectedType);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "is_compatible");
    }
}

tResult is_compatible(const iobject_ptr<const IStreamType>& i_pCheckedType,
                      const iobject_ptr<const IStreamType>& i_pExpectedType)
{
    // Anything may go where nothing particular is expected.
    if (i_pExpectedType.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    if (i_pCheckedType.Get() == nullptr)
    {
        return checked_type_missing(__LINE__);
    }
    return is_compatible(*i_pCheckedType.Get(), *i_pExpectedType.Get());
}

// Here just the expected type can be null, which again means that anything fits.
tResult is_compatible(const IStreamType& i_oCheckedType,
                      const iobject_ptr<const IStreamType>& i_pExpectedType)
{
    if (i_pExpectedType.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    return is_compatible(i_oCheckedType, *i_pExpectedType.Get());
}

// An expectation is given in any case here, so a null checked type is an error.
tResult is_compatible(const iobject_ptr<const IStreamType>& i_pCheckedType,
                      const IStreamType& i_oExpectedType)
{
    if (i_pCheckedType.Get() == nullptr)
    {
        return checked_type_missing(__LINE__);
    }
    return is_compatible(*i_pCheckedType.Get(), i_oExpectedType);
}

} // namespace flash
} // namespace streaming
} // namespace vexo
