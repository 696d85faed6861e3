// Environmentfilelist: the in-memory record behind the list of all loaded
// environment files; no document holds it.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_ENVIRONMENTFILELIST_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_ENVIRONMENTFILELIST_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace xsd
{
namespace environment
{

class Environmentfilelist
{
public:
    Environmentfilelist() = default;
    ~Environmentfilelist() = default;

    std::vector<std::shared_ptr<Environment_file>> environmentfiles;
    std::string name;
};

} // namespace environment
} // namespace xsd
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_ENVIRONMENTFILELIST_H
