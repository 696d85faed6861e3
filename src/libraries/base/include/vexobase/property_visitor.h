// Visiting the properties of one level: the callback is called
// synchronously, once per property, in the container's order (ascending
// byte order of the names), with the property as stored; the visit does not
// descend.
//
//     lucky::visit_sub_properties<tUInt32>(oProperties, "substreams",
//         [&](const char* strName, tUInt32 nId) { ... });
//
// Unlike the rest of the base library, these functions report failure by
// throwing the failing tResult. An exception from the callback ends the
// visit and comes back as a thrown result too, never as itself.
#ifndef VEXOBASE_PROPERTY_VISITOR_H
#define VEXOBASE_PROPERTY_VISITOR_H

#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_value.h>
#include <vexobase/vexo_string.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <string>

namespace vexo
{
namespace base
{
namespace lucky
{

typedef std::function<void(const ant::IProperty&)> tPropertyCallback;

/// Throws the failing result, annotated "visit_properties".
void visit_properties(const ant::IProperties& i_oProperties, tPropertyCallback i_fnCallback);

/// Visits the visible sub-properties of @p i_oProperty; throws the failing
/// result, annotated "visit_sub_properties".
void visit_sub_properties(const ant::IProperty& i_oProperty, tPropertyCallback i_fnCallback);

/// Visits the sub-properties of the property named @p i_strName (a plain
/// name); an absent name throws ERR_NOT_FOUND.
void visit_sub_properties(const ant::IProperties& i_oProperties,
                          const tChar* i_strName,
                          tPropertyCallback i_fnCallback);

namespace detail
{

/// Calls @p i_fnCallback with the name and the value taken over into T (a
/// value that T cannot take gives T's default).
template <typename T>
void call_callback(const ant::IProperty& i_oProperty,
                   std::function<void(const tChar*, T)> i_fnCallback)
{
    std::string strName;
    i_oProperty.GetName(ant::vexo_string<std::string>(&strName));
    ant::property_value<T> oValue;
    const ant::IPropertyValue* pValue = i_oProperty.GetValue();
    if (pValue != nullptr)
    {
        oValue.Set(*pValue);
    }
    i_fnCallback(strName.c_str(), oValue.GetValue());
}

} // namespace detail

/// The sub-properties of the property named @p i_strName, each with its
/// name and its value taken over into T.
template <typename T>
void visit_sub_properties(const ant::IProperties& i_oProperties,
                          const tChar* i_strName,
                          std::function<void(const tChar*, T)> i_fnCallback)
{
    visit_sub_properties(i_oProperties, i_strName,
                         tPropertyCallback([i_fnCallback](const ant::IProperty& oProperty) {
                             detail::call_callback<T>(oProperty, i_fnCallback);
                         }));
}

/// Receives the properties of a container's Get and hands each to the
/// callback, which must outlive the visitor.
class properties_visitor : public ant::cPropertiesHelper
{
public:
    explicit properties_visitor(tPropertyCallback& i_fnCallback);

    tResult SetProperty(const ant::IProperty& i_oProperty) override;

private:
    tPropertyCallback& m_fnCallback;
};

/// Receives the property of a container's GetProperty and visits its
/// sub-properties with the callback.
class property_visitor : public ant::property<bool>
{
public:
    explicit property_visitor(tPropertyCallback& i_fnCallback);

    tResult Set(const ant::IProperty& i_oProperty) override;

private:
    tPropertyCallback& m_fnCallback;
};

} // namespace lucky
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_VISITOR_H
