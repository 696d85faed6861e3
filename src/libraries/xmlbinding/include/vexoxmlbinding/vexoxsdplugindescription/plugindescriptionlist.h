// Plugindescriptionlist: the in-memory record behind the list of all loaded
// plug-in descriptions; no document holds it.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_PLUGINDESCRIPTIONLIST_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_PLUGINDESCRIPTIONLIST_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace xsd
{
namespace plugindescription
{

struct Plugindescriptionlist
{
    std::vector<std::shared_ptr<Plugindescription>> plugindescriptions;
    std::string name;
};

} // namespace plugindescription
} // namespace xsd
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_PLUGINDESCRIPTIONLIST_H
