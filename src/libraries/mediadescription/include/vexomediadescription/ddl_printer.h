// Renders a structure described in code as DDL text: the structure, every
// structure and enumeration it uses (each once, before its first user),
// with the member alignments that reproduce the recorded offsets and a
// packed serialized layout.
//
//     std::ostringstream oText;
//     oText << cDDLPrinter(oStructure);
//
// Structures whose offsets or size no DDL layout can produce are refused
// with a thrown ERR_INVALID_ARG.
#ifndef VEXOMEDIADESCRIPTION_DDL_PRINTER_H
#define VEXOMEDIADESCRIPTION_DDL_PRINTER_H

#include <vexomediadescription/type_reflection.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

/// @p nValue rounded up to a multiple of @p nAlignment; ERR_INVALID_ARG
/// thrown for alignment 0.
tSize align(tSize nValue, tSize nAlignment);

class cDDLPrinter
{
public:
    explicit cDDLPrinter(const cStructureType& oStructure);

    /// Adds the structure and first what its members use, unless a
    /// structure of that name is there already.
    tVoid AddStructure(const cStructureType& oStructure);
    tVoid AddEnumeration(const cEnumerationType& oEnumeration);
    tBool HasStructure(const cStructureType& oStructure) const;
    tBool HasEnumeration(const cEnumerationType& oEnumeration) const;

    tVoid PrintTo(std::ostream& oStream) const;

    /// Always throws ERR_NOT_IMPL.
    static tSize GetMinimumAlignment(tSize nOffset, tSize nPreviousEnd, const std::string& strName);

private:
    typedef std::vector<std::pair<std::string, std::string>> tEntries;
    tEntries m_oStructures;
    tEntries m_oEnumerations;
};

std::ostream& operator<<(std::ostream& oStream, const cDDLPrinter& oPrinter);

} // namespace flash
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_DDL_PRINTER_H
