/*
 * Holds a model path as a list of element names and converts it from and to text with '/' between
 * the elements. Text is split once on construction; afterwards the methods work on the list, and
 * reading a path with GetNextPathElement uses it up from the front. The free functions at the end
 * build such paths from the parent chain of a model, either from the tree's root or from a given
 * ancestor on.
 */
#include <vexomodel/model_essentials/modelpath.h>

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/modelutil.h>

#include <functional>

namespace vexo
{
namespace model
{

vexo_util::cString std_to_vexo_string(const std::string& strText)
{
    return vexo_util::cString(strText.data(), strText.size());
}

// The length is passed along, so a zero character inside the text does not cut the copy short.
std::string vexo_to_std_string(const vexo_util::cString& strText)
{
    return std::string(strText.GetPtr(), strText.GetLength());
}

namespace ant
{

namespace
{
constexpr std::size_t s_nReservedElements = 8;
}

// Appends to vecOut without clearing it. Empty pieces are dropped, so "/a//b/" gives a and b, and
// a zero character ends the text early.
tVoid Split(tChar cSeparator, std::vector<std::string>& vecOut, const std::string& strText)
{
    std::size_t nPos = 0;
    const std::size_t nEnd = strText.size();
    if (nPos < nEnd && strText[nPos] == cSeparator)
    {
        ++nPos;
    }
    std::size_t nStart = nPos;
    for (;; ++nPos)
    {
        // The end counts as a stop like a separator, so the last piece is stored by the same
        // branch before the return.
        const tBool bStop = nPos == nEnd || strText[nPos] == '\0';
        if (bStop || strText[nPos] == cSeparator)
        {
            if (nPos > nStart)
            {
                vecOut.push_back(strText.substr(nStart, nPos - nStart));
            }
            if (bStop)
            {
                return;
            }
            nStart = nPos + 1;
        }
    }
}

std::string Join(const std::vector<std::string>& vecElements, const std::string& strSeparator)
{
    std::string strResult;
    for (std::size_t n = 0; n < vecElements.size(); ++n)
    {
        if (n > 0)
        {
            strResult += strSeparator;
        }
        strResult += vecElements[n];
    }
    return strResult;
}

cModelPath::cModelPath()
{
    m_vecPathElements.reserve(s_nReservedElements);
}

cModelPath::cModelPath(const tChar* strPath) : cModelPath(std::string(strPath != nullptr ? strPath : ""))
{
}

cModelPath::cModelPath(const std::string& strPath) : cModelPath()
{
    Split('/', m_vecPathElements, strPath);
}

cModelPath::cModelPath(const vexo_util::cFilename& strPath)
    : cModelPath(std::string(strPath.GetPtr(), strPath.GetLength()))
{
}

tResult cModelPath::Append(const tChar* strElement)
{
    return Append(std::string(strElement != nullptr ? strElement : ""));
}

// The text is taken as one element and not split: "a/b" adds a single element, and an empty text
// adds an empty one, unlike the constructors.
tResult cModelPath::Append(const std::string& strElement)
{
    m_vecPathElements.push_back(strElement);
    return ERR_NOERROR;
}

tResult cModelPath::Append(const cModelPath& oPath)
{
    // A copy first: the path may be appended to itself.
    const std::vector<std::string> vecOther = oPath.m_vecPathElements;
    m_vecPathElements.insert(m_vecPathElements.end(), vecOther.begin(), vecOther.end());
    return ERR_NOERROR;
}

// Refuses a count larger than the path and leaves the path as it was; a count equal to the length
// empties it.
tResult cModelPath::RemoveFirstElements(std::size_t nCount)
{
    if (nCount > m_vecPathElements.size())
    {
        return ERR_INVALID_ARG;
    }
    m_vecPathElements.erase(m_vecPathElements.begin(),
                            m_vecPathElements.begin() + static_cast<std::ptrdiff_t>(nCount));
    return ERR_NOERROR;
}

tResult cModelPath::RemoveLastElements(std::size_t nCount)
{
    if (nCount > m_vecPathElements.size())
    {
        return ERR_INVALID_ARG;
    }
    m_vecPathElements.resize(m_vecPathElements.size() - nCount);
    return ERR_NOERROR;
}

// Consumes the element. On an empty path strElement keeps its old value, so callers have to go by
// the result.
tResult cModelPath::GetNextPathElement(std::string& strElement)
{
    if (m_vecPathElements.empty())
    {
        return ERR_END_OF_FILE;
    }
    strElement = m_vecPathElements.front();
    m_vecPathElements.erase(m_vecPathElements.begin());
    return ERR_NOERROR;
}

tBool cModelPath::HasNextPathElement() const
{
    return !m_vecPathElements.empty();
}

tResult cModelPath::GetCurrentPathElement(std::string& strElement) const
{
    if (m_vecPathElements.empty())
    {
        return ERR_END_OF_FILE;
    }
    strElement = m_vecPathElements.front();
    return ERR_NOERROR;
}

std::string cModelPath::ToString() const
{
    return Join(m_vecPathElements, "/");
}

// Hashes the joined text, so equal paths have equal hashes. The reverse does not hold: one element
// "a/b" and the two elements a and b share a hash but differ under operator==.
std::size_t cModelPath::GetHash() const
{
    return std::hash<std::string>()(ToString());
}

std::size_t cModelPath::CountPathElements() const
{
    return m_vecPathElements.size();
}

tBool cModelPath::operator==(const cModelPath& oOther) const
{
    return m_vecPathElements == oOther.m_vecPathElements;
}

std::string cModelPath::GetLastElement() const
{
    return m_vecPathElements.empty() ? std::string() : m_vecPathElements.back();
}

// The chain is gathered from the model upwards and appended in reverse, so the root's name comes
// first and pModel's last. Elements already in oPath stay in front.
tVoid collect_model_path(cModelPath& oPath, IModel* pModel)
{
    if (pModel == nullptr)
    {
        return;
    }
    // Iterative: model trees from outside files may be deep.
    std::vector<IModel*> vecChain;
    for (IModel* pCurrent = pModel; pCurrent != nullptr; pCurrent = pCurrent->GetParent())
    {
        vecChain.push_back(pCurrent);
    }
    for (auto it = vecChain.rbegin(); it != vecChain.rend(); ++it)
    {
        oPath.Append((*it)->GetObjectName());
    }
}

// Keeps the ancestor's own name as first element, the form FindObject expects: for ancestor a/b
// and model a/b/c/d one element is removed, giving b/c/d. Only lengths are compared, not names, so
// pAncestor has to be on the model's parent chain.
cModelPath removePrefix(IModel* pModel, IModel* pAncestor)
{
    cModelPath oPath = cModelUtil::GetObjectPath(*pModel);
    const std::size_t nAncestor = cModelUtil::GetObjectPath(*pAncestor).CountPathElements();
    if (nAncestor > 0 && oPath.CountPathElements() >= nAncestor)
    {
        oPath.RemoveFirstElements(nAncestor - 1);
    }
    return oPath;
}

} // namespace ant
} // namespace model
} // namespace vexo
