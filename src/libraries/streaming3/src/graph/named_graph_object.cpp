/*
 * Builds the full name of a graph object by walking from it up through its parents, and stores one
 * object's name and parent. The walk sees objects through GetName and GetParent of the interface,
 * which cNamedGraphObject answers from the fields that SetName and SetParent fill. Failures come
 * back as result codes, except in the full name functions, which answer with a shorter or empty
 * text.
 */
#include <vexostreaming3/named_graph_object.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_util/core/string_util.h>

#include <new>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

// Copies into a local string first, so a failure there leaves o_strName as it was. An empty name
// has length 0 on both sides and succeeds.
tResult set_graph_object_name(vexo_util::cString& o_strName, const tChar* i_strName)
{
    if (!i_strName)
    {
        return ERR_POINTER;
    }
    // cString keeps its old text when it cannot grow.
    const tSize nLength = vexo_util::cStringUtil::GetLength(i_strName);
    vexo_util::cString strNew;
    strNew.Set(i_strName, vexo_util::cString::InvalidPos);
    if (strNew.GetLength() != nLength)
    {
        return ERR_MEMORY;
    }
    o_strName = strNew;
    // The assignment may have to grow the target too, so its length is checked as well.
    if (o_strName.GetLength() != nLength)
    {
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

} // namespace detail

vexo_util::cString get_named_graph_object_full_name(const INamedGraphObject& i_oObject)
{
    return get_named_graph_object_full_name(i_oObject, ".");
}

// With "/" an object "pin" in "filter" in "main" gives "main/filter/pin". A null separator joins
// the names with nothing between them.
vexo_util::cString get_named_graph_object_full_name(const INamedGraphObject& i_oObject,
                                                    const tChar* i_strSeparator)
{
    const vexo_util::cString strSeparator(i_strSeparator ? i_strSeparator : "");

    // Innermost first; the visited objects stop a parent chain that loops.
    std::vector<vexo_util::cString> oNames;
    std::vector<const INamedGraphObject*> oVisited;
    tBool bEmptyOutermost = false;
    for (const INamedGraphObject* pObject = &i_oObject; pObject;)
    {
        vexo_util::cString strName;
        if (pObject->GetName(base::ant::vexo_string<vexo_util::cString>(&strName)).IsFailed())
        {
            if (oNames.empty())
            {
                return vexo_util::cString();
            }
            // The unnamed parent ends the walk but still leaves its separator: "pin" in "filter"
            // in a parent whose GetName fails gives ".filter.pin".
            bEmptyOutermost = true;
            break;
        }
        oNames.push_back(strName);
        oVisited.push_back(pObject);

        const dava::ant::IObject* pParent = nullptr;
        pObject = nullptr;
        if (oVisited.back()->GetParent(pParent).IsOk() && pParent)
        {
            const INamedGraphObject* pNamedParent =
                dava::ant::dava_cast<const INamedGraphObject*>(pParent);
            tBool bSeen = false;
            for (const INamedGraphObject* pVisited : oVisited)
            {
                // A null pNamedParent never matches a visited object, so it reaches pObject and
                // ends the outer loop.
                bSeen = bSeen || pVisited == pNamedParent;
            }
            if (!bSeen)
            {
                pObject = pNamedParent;
            }
        }
    }

    vexo_util::cString strFullName;
    tBool bFirst = !bEmptyOutermost;
    for (auto itName = oNames.rbegin(); itName != oNames.rend(); ++itName)
    {
        if (!bFirst)
        {
            strFullName.Append(strSeparator);
        }
        bFirst = false;
        strFullName.Append(*itName);
    }
    return strFullName;
}

} // namespace ant

namespace flash
{

tResult cNamedGraphObject::GetName(base::ant::IString&& o_strName) const
{
    o_strName.Set(m_strName.c_str());
    return ERR_NOERROR;
}

tResult cNamedGraphObject::SetName(const tChar* i_strName)
{
    if (!i_strName)
    {
        return ERR_POINTER;
    }
    try
    {
        m_strName = i_strName;
    }
    catch (const std::bad_alloc&)
    {
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

// Null clears the parent; GetParent then fails with ERR_NOT_INITIALIZED and leaves its output
// untouched.
tResult cNamedGraphObject::SetParent(const dava::ant::IObject* i_pParent)
{
    m_pParent = i_pParent;
    return ERR_NOERROR;
}

tResult cNamedGraphObject::GetParent(const dava::ant::IObject*& o_pParent) const
{
    if (!m_pParent)
    {
        return ERR_NOT_INITIALIZED;
    }
    o_pParent = m_pParent;
    return ERR_NOERROR;
}

} // namespace flash
} // namespace streaming
} // namespace vexo
