// A described structure as plain text, with every structure and enumeration
// it uses, each listed once, the types it depends on first, enumerations
// before structures:
//
//     std::cout << cDumper(oStructure);
//
//     enum tKind
//       type: tUInt8
//       values:
//         KIND_A = 0
//     struct tPoint
//       size: 8
//       alignment: 4
//       members:
//         @0(0) x: tInt32[1](LE) 4
//
// A structure that contains itself, directly or through others, is listed
// once; its inner uses are not expanded again.
#ifndef VEXOMEDIADESCRIPTION_DUMPER_H
#define VEXOMEDIADESCRIPTION_DUMPER_H

#include <vexomediadescription/type_reflection.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

class cDumper
{
public:
    explicit cDumper(const cStructureType& oStructure);

    /// Nothing for a structure whose name is listed or in progress.
    tVoid AddStructure(const cStructureType& oStructure);
    /// Nothing for an enumeration whose name is listed.
    tVoid AddEnumeration(const cEnumerationType& oEnumeration);
    tBool HasStructure(const cStructureType& oStructure) const;
    tBool HasEnumeration(const cEnumerationType& oEnumeration) const;

    /// The enumeration blocks, then the structure blocks, each in the
    /// order they were completed.
    tVoid PrintTo(std::ostream& oStream) const;

private:
    typedef std::vector<std::pair<std::string, std::string>> tBlocks;

    tBlocks m_oStructures;
    tBlocks m_oEnumerations;
    /// Structures whose blocks are being written.
    std::set<std::string> m_oInProgress;
};

std::ostream& operator<<(std::ostream& oStream, const cDumper& oDumper);

} // namespace flash
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_DUMPER_H
