/*
 * Presents a streaming stream type to its caller as a meta type name plus properties, each with a
 * name, a type name and a value text. The constructor fetches the configuration container once and
 * refuses a stream type without one, so later calls rely on m_pConfig being set. Lookups and
 * visits read from that container, while both setters throw because this adapter only gives data
 * out.
 */
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include "compatibility_source.h"

#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>

#include <vexobase/property.h>

#include <vexo_util/core/string.h>

#include <exception>
#include <stdexcept>

namespace vexo
{
namespace vexo_file_compatibility
{

cPropertyStreamTypeWriteWrapper::cPropertyStreamTypeWriteWrapper(
    const streaming::ant::IStreamType& i_oStreamType)
    : m_oStreamType(i_oStreamType)
{
    // A success result with an empty pointer is refused as well, since getProperty and
    // iterateProperties dereference m_pConfig without a check.
    if (m_oStreamType.GetConfig(m_pConfig).IsFailed() || !m_pConfig)
    {
        throw std::runtime_error("Unable to aquire properties of stream type");
    }
}

cPropertyStreamTypeWriteWrapper::~cPropertyStreamTypeWriteWrapper() = default;

void cPropertyStreamTypeWriteWrapper::setMetaType(const std::string&)
{
    throw std::runtime_error("SetMetaType is not supported");
}

void cPropertyStreamTypeWriteWrapper::setProperty(const std::string&, const std::string&,
                                                  const std::string&)
{
    throw std::runtime_error("SetProperty is not supported");
}

std::string cPropertyStreamTypeWriteWrapper::getMetaType() const
{
    std::string strMetaType;
    m_oStreamType.GetMetaTypeName(std_string_intf(strMetaType));
    return strMetaType;
}

std::pair<std::string, std::string>
cPropertyStreamTypeWriteWrapper::getProperty(const std::string& i_strName) const
{
    // Asking first gives a missing property an error that carries its name, instead of the general
    // failure of GetProperty.
    if (!m_pConfig->Exists(i_strName.c_str()))
    {
        throw std::runtime_error("no such property: " + i_strName);
    }
    // Whatever its type, the value is taken over as text.
    base::ant::property<vexo_util::cString> oProperty;
    detail::throw_if_failed(m_pConfig->GetProperty(i_strName.c_str(), oProperty));
    // The pair is type name first, value second. The type name is fixed to match the text
    // conversion above, and the strings are copies that do not depend on oProperty.
    return {"cString", oProperty.GetValueT().GetPtr()};
}

void cPropertyStreamTypeWriteWrapper::iterateProperties(const PropertyCallback& i_fnCallback) const
{
    // The container may turn what the callback throws into a result: it is
    // kept here and thrown once the visit is over.
    std::exception_ptr pFailure;
    const PropertyCallback fnGuarded =
        [&](const char* strName, const char* strType, const char* strValue)
    {
        // The callback returns nothing and so cannot ask for the visit to stop. After the first
        // failure the remaining properties are skipped here, which also keeps that first exception
        // from being overwritten.
        if (pFailure)
        {
            return;
        }
        try
        {
            i_fnCallback(strName, strType, strValue);
        }
        catch (...)
        {
            pFailure = std::current_exception();
        }
    };
    cPropertyVisitor oVisitor(fnGuarded, "");
    m_pConfig->Get(oVisitor);
    if (pFailure)
    {
        std::rethrow_exception(pFailure);
    }
}

} // namespace vexo_file_compatibility
} // namespace vexo
