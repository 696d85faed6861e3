// The header step of the importer.
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

#include <vexo_ddl/ddlrepresentation/ddlversion.h>

namespace vexo_ddl
{

// Reads the header element and creates the description around it. m_poDDLDesc is assigned only at
// the two places where a header object is complete, so an early return leaves it untouched, which
// is null when called from CreateNew or CreatePartial.
tResult cDDLImporter::BuildHeader()
{
    if (!m_bInitialized)
    {
        return ERR_NOT_INITIALIZED;
    }
    cDOMElement* poHeader = nullptr;
    const tResult oFind = m_poDom->FindNode("//header", poHeader);
    if (oFind.IsFailed() || poHeader == nullptr)
    {
        PushMessage("DDL does not contain a header.", severity_error);
        // The search can succeed and still yield no element, so that case needs a code of its own.
        return oFind.IsFailed() ? oFind : tResult(ERR_NOT_FOUND);
    }

    tResult oResult = ERR_NOERROR;
    cString strText;
    // Remains -1.0 in full-check mode if the element is missing, which marks the version as
    // unknown.
    tFloat64 fLanguageVersion = -1.0;
    if (detail::ChildText(*poHeader, "language_version", strText))
    {
        fLanguageVersion = cDDLVersionHelper::GetVersionStringAsFloat(strText);
    }
    else if (Fail(oResult, ERR_UNKNOWN_FORMAT, "DDL does not contain a language_version in header"))
    {
        return oResult;
    }
    cString strAuthor;
    // The order of the operands matters: Fail runs only if the text is missing, and its result
    // decides whether to return. In full-check mode the step goes on, so one run can report
    // several missing elements.
    if (!detail::ChildText(*poHeader, "author", strAuthor) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "DDL does not contain an author in header."))
    {
        return oResult;
    }
    cString strDateCreation;
    if (!detail::ChildText(*poHeader, "date_creation", strDateCreation) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "DDL does not contain a creation date in header."))
    {
        return oResult;
    }
    cString strDateChange;
    if (!detail::ChildText(*poHeader, "date_change", strDateChange) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "DDL does not contain a change date in header."))
    {
        return oResult;
    }
    cString strDescription;
    if (!detail::ChildText(*poHeader, "description", strDescription) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "DDL does not contain a description in header."))
    {
        return oResult;
    }
    // A date that is missing or in an unknown form becomes 1 January 1900 here and is not reported
    // as an error.
    const tDate sDateCreation = cDDLHeader::DateFromString(strDateCreation);
    const tDate sDateChange = cDDLHeader::DateFromString(strDateChange);
    if (oResult.IsFailed())
    {
        // Full-check mode: what was found, without ext declarations.
        m_poDDLDesc = NewDescription(
            new cDDLHeader(fLanguageVersion, strAuthor, sDateCreation, sDateChange, strDescription));
        return oResult;
    }

    tDDLExtDeclarationVec vecExtDeclarations;
    for (cDOMElement* poDeclaration : detail::ChildElements(*poHeader, "ext_declaration"))
    {
        const cDOMAttributes& mapAttributes = poDeclaration->GetAttributes();
        cString strKey;
        cString strValue;
        const tBool bHasKey = CheckAttrib(mapAttributes, "key", strKey);
        const tBool bHasValue = CheckAttrib(mapAttributes, "value", strValue);
        tBool bReturn = false;
        if (!bHasKey)
        {
            bReturn = Fail(oResult, ERR_UNKNOWN_FORMAT, "There is an external declaration without key in header.");
        }
        else if (!bHasValue)
        {
            bReturn = Fail(oResult, ERR_UNKNOWN_FORMAT,
                           cString::Format("The external declaration with key '%s' has no value.", strKey.GetPtr()));
        }
        // Runs only in full-check mode, since otherwise bReturn is already set. An entry lacking
        // both attributes thus gets a message for each.
        if (!bReturn && !bHasValue)
        {
            Fail(oResult, ERR_UNKNOWN_FORMAT, "There is an external declaration without value in header.");
        }
        if (bReturn)
        {
            // No header owns the collected declarations yet, so they must be freed by hand before
            // leaving.
            detail::delete_children(vecExtDeclarations);
            return oResult;
        }
        // In full-check mode incomplete entries get this far and are left out, while the complete
        // ones are kept.
        if (bHasKey && bHasValue)
        {
            vecExtDeclarations.push_back(new cDDLExtDeclaration(strKey, strValue));
        }
    }

    // From here on the new header owns the declarations and deletes them with itself.
    m_poDDLDesc = NewDescription(new cDDLHeader(fLanguageVersion, strAuthor, sDateCreation, sDateChange,
                                                strDescription, vecExtDeclarations));
    // Can be a failure even though the description was created, if full-check mode found a bad
    // declaration.
    return oResult;
}

} // namespace vexo_ddl
