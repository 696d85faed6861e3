// cModelPath addresses one element of a model tree by the object names on
// the way from the root down to it; its text form joins them with "/".
// A plain value with no link to any tree; there is no escaping, so a name
// that holds "/" becomes several elements when its text is parsed again.
//
//   cModelPath oPath("system/plugins");
//   oPath.Append("core.so");            // three elements
//   std::string strFirst;
//   oPath.GetNextPathElement(strFirst); // "system", two left
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODELPATH_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODELPATH_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

class IModel;

/// Copies every character by pointer and length, embedded zeros included.
vexo_util::cString std_to_vexo_string(const std::string& strText);
std::string vexo_to_std_string(const vexo_util::cString& strText);

namespace ant
{

/**
 * Appends the non-empty parts of @p strText between @p cSeparator characters
 * to @p vecOut (never cleared). A leading separator is skipped; the walk ends
 * at the end of the text or at its first zero character.
 */
tVoid Split(tChar cSeparator, std::vector<std::string>& vecOut, const std::string& strText);
/// The elements with @p strSeparator between neighbours.
std::string Join(const std::vector<std::string>& vecElements, const std::string& strSeparator);

class cModelPath
{
public:
    cModelPath();
    cModelPath(const tChar* strPath);
    cModelPath(const std::string& strPath);
    cModelPath(const vexo_util::cFilename& strPath);

    /// One element, never split, also when empty or holding "/".
    tResult Append(const tChar* strElement);
    tResult Append(const std::string& strElement);
    tResult Append(const cModelPath& oPath);
    /// @retval ERR_INVALID_ARG more than the path holds; nothing removed
    tResult RemoveFirstElements(std::size_t nCount);
    tResult RemoveLastElements(std::size_t nCount);
    /// Takes the first element off. @retval ERR_END_OF_FILE the path is empty
    tResult GetNextPathElement(std::string& strElement);
    tBool HasNextPathElement() const;
    /// @retval ERR_END_OF_FILE the path is empty
    tResult GetCurrentPathElement(std::string& strElement) const;
    /// The elements joined by "/", without leading or trailing separator.
    std::string ToString() const;
    /// The standard text hash of ToString().
    std::size_t GetHash() const;
    std::size_t CountPathElements() const;
    tBool operator==(const cModelPath& oOther) const;
    /// The empty string for the empty path.
    std::string GetLastElement() const;

private:
    std::vector<std::string> m_vecPathElements;
};

/// The object names of the element's ancestors, root first, then its own,
/// empty names included; nothing for a null element.
tVoid collect_model_path(cModelPath& oPath, IModel* pModel);
/**
 * The object path of @p pModel without the names above @p pAncestor, so it
 * begins with the ancestor's own name; unchanged when it is too short.
 */
cModelPath removePrefix(IModel* pModel, IModel* pAncestor);

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODELPATH_H
