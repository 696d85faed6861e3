// The indexed properties of the models named by a url (plug-ins, libraries):
// "Url", and "Name", the url with "/" turned into ".", which is read-only.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_PROPERTIES_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_PROPERTIES_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{
namespace detail
{

template <typename TModel>
const ant::cIndexedProperties<TModel>& UrlProperties()
{
    static const ant::cIndexedProperties<TModel> s_oProperties{
        {"Url", &ant::TextDefault,
         [](const TModel& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetUrl()); },
         [](TModel& oModel, const vexo_util::cVariant& oValue) { oModel.SetUrl(ant::TextOf(oValue)); }},
        {"Name", &ant::TextDefault,
         [](const TModel& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetName()); },
         [](TModel& oModel, const vexo_util::cVariant& oValue) { oModel.SetName(ant::TextOf(oValue)); }}};
    return s_oProperties;
}

} // namespace detail
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_PROPERTIES_H
