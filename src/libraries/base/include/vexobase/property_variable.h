// Property variables: member variables of a component that follow a
// property of its configuration. A component makes them members, registers
// each with its configuration while it is being constructed, and reads
// them afterwards:
//
//     hollow::property_variable<tInt32> m_nCount = 5;
//     ...
//     m_nCount.SetDescription("number of items per round");
//     RegisterPropertyVariable("group/count", m_nCount);
//
// The value flows from the variable to the property once, at registration;
// from then on every value set into the property is copied into the
// variable by notification. Assigning the variable in code does not touch
// the property. A registered variable must go before its configuration.
#ifndef VEXOBASE_PROPERTY_VARIABLE_H
#define VEXOBASE_PROPERTY_VARIABLE_H

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_intf.h>
#include <vexobase/property_types.h>
#include <vexobase/property_value.h>
#include <vexobase/string_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * An observer of one property that knows the configuration it is
 * registered with. The registration is never copied: a copy starts
 * unregistered, an assigned-to variable keeps its own.
 */
class cPropertyVariable : public IPropertyObserver
{
public:
    cPropertyVariable() = default;
    cPropertyVariable(const cPropertyVariable&) noexcept : m_pUnregister(nullptr) {}
    cPropertyVariable& operator=(const cPropertyVariable&) noexcept { return *this; }

    void Notify(const IProperty& i_oProperty) override = 0;
    /// Leaves the configuration it is registered with.
    virtual ~cPropertyVariable();
    /// The type name of the variable's value.
    virtual tResult GetType(IString&& o_strType) const = 0;
    /// The variable's own value object.
    virtual const IPropertyValue* GetValue() const = 0;

    tVoid SetUnregister(IMemberPropertyUnregister& i_oUnregister);

private:
    IMemberPropertyUnregister* m_pUnregister = nullptr;
};

} // namespace ant

namespace giant
{

/// Keys of the sub-properties that describe a property for tools; the
/// configuration gives them no meaning.
namespace reserved_keys
{
constexpr const tChar* display_name = "#__display_name";
constexpr const tChar* description = "#__description";
constexpr const tChar* filename_extension_filter = "#__filename_extension_filter";
constexpr const tChar* filename_open_for_writing = "#__filename_open_for_writing";
constexpr const tChar* value_list_count = "#__value_list_count";
constexpr const tChar* value_list_restricted = "#__value_list_restricted";
/// printf forms, numbered from 0 in list order.
constexpr const tChar* value_list_value = "#__value_list_value_%u";
constexpr const tChar* value_list_name = "#__value_list_name_%u";
} // namespace reserved_keys

/**
 * A property variable with sub-properties of its own, which registration
 * copies into the configuration's property. Copies copy, and moves move,
 * the sub-properties only.
 */
class cPropertyVariable : public ant::cPropertyVariable
{
public:
    cPropertyVariable();
    cPropertyVariable(const cPropertyVariable& i_oOther);
    cPropertyVariable(cPropertyVariable&& i_oOther);
    cPropertyVariable& operator=(const cPropertyVariable& i_oOther);
    cPropertyVariable& operator=(cPropertyVariable&& i_oOther) noexcept;
    ~cPropertyVariable() override;

    ant::IProperties& GetSubProperties();
    const ant::IProperties& GetSubProperties() const;

    tVoid SetDisplayName(const tChar* i_strDisplayName);
    tVoid SetDescription(const tChar* i_strDescription);
    tVoid SetFilenameExtensionFilter(const tChar* i_strFilter);
    tVoid SetFilenameOpenForWriting(bool i_bForWriting);

protected:
    /// Sets one sub-property; results are not reported.
    tVoid SetSubProperty(const ant::IProperty& i_oProperty);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

/// A typed property variable over one of the property types.
template <typename T>
class property_variable : public cPropertyVariable
{
public:
    typedef T value_type;
    /// (value, name) pairs offered to tools.
    typedef std::vector<std::pair<T, std::string>> tValueList;

    property_variable() : m_oValue() {}

    property_variable(const T& i_oValue) : m_oValue(i_oValue) {}

    /// Changes the held value only, not the property.
    property_variable& operator=(const T& i_oValue)
    {
        m_oValue = i_oValue;
        return *this;
    }

    /// Takes over the property's value; a value that cannot be taken over
    /// leaves the old one and is not reported.
    void Notify(const ant::IProperty& i_oProperty) override
    {
        const ant::IPropertyValue* pValue = i_oProperty.GetValue();
        if (pValue != nullptr)
        {
            m_oValue.Set(*pValue);
        }
    }

    tResult GetType(ant::IString&& o_strType) const override
    {
        return m_oValue.GetType(std::move(o_strType));
    }

    const ant::IPropertyValue* GetValue() const override { return &m_oValue; }

    const T& GetReference() const { return m_oValue.GetValue(); }

    operator const T&() const { return GetReference(); }

    /// Sets the value list sub-properties; results are not reported.
    tVoid SetValueList(const tValueList& i_lstValues, bool i_bRestricted)
    {
        SetSubProperty(ant::property<tUInt32>(reserved_keys::value_list_count,
                                              static_cast<tUInt32>(i_lstValues.size())));
        SetSubProperty(ant::property<tBool>(reserved_keys::value_list_restricted, i_bRestricted));
        tUInt32 nIndex = 0;
        for (const auto& oEntry : i_lstValues)
        {
            SetSubProperty(ant::property<T>(
                vexo_util::cString::Format(reserved_keys::value_list_value, nIndex), oEntry.first));
            SetSubProperty(ant::property<vexo_util::cString>(
                vexo_util::cString::Format(reserved_keys::value_list_name, nIndex),
                vexo_util::cString(oEntry.second.c_str())));
            ++nIndex;
        }
    }

private:
    ant::property_value<T> m_oValue;
};

} // namespace giant

namespace hollow
{

/// A typed property variable that calls a callback after each change.
template <typename T>
class property_variable : public giant::property_variable<T>
{
public:
    typedef std::function<void()> tChangedCallback;

    property_variable() = default;

    property_variable(const T& i_oValue) : giant::property_variable<T>(i_oValue) {}

    property_variable& operator=(const T& i_oValue)
    {
        giant::property_variable<T>::operator=(i_oValue);
        return *this;
    }

    /// Called after every notification; empty: none.
    tVoid SetPropertyChangedCallback(tChangedCallback i_fnCallback)
    {
        m_fnCallback = std::move(i_fnCallback);
    }

    void Notify(const ant::IProperty& i_oProperty) override
    {
        giant::property_variable<T>::Notify(i_oProperty);
        if (m_fnCallback)
        {
            m_fnCallback();
        }
    }

private:
    tChangedCallback m_fnCallback;
};

} // namespace hollow
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_VARIABLE_H
