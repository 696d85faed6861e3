#include <vexobase/property_variable.h>

#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{

cPropertyVariable::~cPropertyVariable()
{
    if (m_pUnregister != nullptr)
    {
        try
        {
            m_pUnregister->UnregisterPropertyVariable(*this);
        }
        catch (...)
        {
            // A destructor throws nothing; the result is dropped anyway.
        }
    }
}

tVoid cPropertyVariable::SetUnregister(IMemberPropertyUnregister& i_oUnregister)
{
    m_pUnregister = &i_oUnregister;
}

} // namespace ant

namespace giant
{

class cPropertyVariable::cImplementation
{
public:
    cImplementation() = default;
    explicit cImplementation(const ant::IProperties& i_oProperties)
        : m_oSubProperties(i_oProperties)
    {
    }

    ant::cProperties m_oSubProperties;
};

cPropertyVariable::cPropertyVariable() : m_pImplementation(new cImplementation()) {}

cPropertyVariable::cPropertyVariable(const cPropertyVariable& i_oOther)
    : ant::cPropertyVariable(),
      m_pImplementation(new cImplementation(i_oOther.m_pImplementation->m_oSubProperties))
{
}

cPropertyVariable::cPropertyVariable(cPropertyVariable&& i_oOther)
    : ant::cPropertyVariable(), m_pImplementation(new cImplementation())
{
    // The source keeps a container of its own, empty.
    std::swap(m_pImplementation, i_oOther.m_pImplementation);
}

cPropertyVariable& cPropertyVariable::operator=(const cPropertyVariable& i_oOther)
{
    if (this != &i_oOther)
    {
        m_pImplementation->m_oSubProperties = i_oOther.m_pImplementation->m_oSubProperties;
    }
    return *this;
}

cPropertyVariable& cPropertyVariable::operator=(cPropertyVariable&& i_oOther) noexcept
{
    std::swap(m_pImplementation, i_oOther.m_pImplementation);
    return *this;
}

cPropertyVariable::~cPropertyVariable() = default;

ant::IProperties& cPropertyVariable::GetSubProperties()
{
    return m_pImplementation->m_oSubProperties;
}

const ant::IProperties& cPropertyVariable::GetSubProperties() const
{
    return m_pImplementation->m_oSubProperties;
}

tVoid cPropertyVariable::SetSubProperty(const ant::IProperty& i_oProperty)
{
    m_pImplementation->m_oSubProperties.SetProperty(i_oProperty);
}

tVoid cPropertyVariable::SetDisplayName(const tChar* i_strDisplayName)
{
    SetSubProperty(ant::property<vexo_util::cString>(reserved_keys::display_name,
                                                     vexo_util::cString(i_strDisplayName)));
}

tVoid cPropertyVariable::SetDescription(const tChar* i_strDescription)
{
    SetSubProperty(ant::property<vexo_util::cString>(reserved_keys::description,
                                                     vexo_util::cString(i_strDescription)));
}

tVoid cPropertyVariable::SetFilenameExtensionFilter(const tChar* i_strFilter)
{
    SetSubProperty(ant::property<vexo_util::cString>(reserved_keys::filename_extension_filter,
                                                     vexo_util::cString(i_strFilter)));
}

tVoid cPropertyVariable::SetFilenameOpenForWriting(bool i_bForWriting)
{
    SetSubProperty(ant::property<tBool>(reserved_keys::filename_open_for_writing, i_bForWriting));
}

} // namespace giant
} // namespace base
} // namespace vexo
