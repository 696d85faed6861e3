// The header of a description: language version, author, dates, description
// and the ext declarations, which the header owns.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLHEADER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLHEADER_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlextdeclaration.h>

#include <vector>

namespace vexo_ddl
{

typedef std::vector<cDDLExtDeclaration*> tDDLExtDeclarationVec;

class cDDLHeader : public cDDL
{
public:
    /// Language version 0, dates 0-0-0, not initialized.
    cDDLHeader();
    /// Takes over the ext declarations.
    cDDLHeader(tFloat64 fLanguageVersion,
               const cString& strAuthor,
               const tDate& sDateCreation,
               const tDate& sDateChange,
               const cString& strDescription,
               const tDDLExtDeclarationVec& vecExtDeclarations = tDDLExtDeclarationVec());
    /// Holds copies of the source's ext declarations.
    cDDLHeader(const cDDLHeader& oOther);
    cDDLHeader& operator=(const cDDLHeader&) = delete;
    ~cDDLHeader() override;

    /// Takes over the ext declarations; those held before are destroyed.
    tResult Create(tFloat64 fLanguageVersion,
                   const cString& strAuthor,
                   const tDate& sDateCreation,
                   const tDate& sDateChange,
                   const cString& strDescription,
                   const tDDLExtDeclarationVec& vecExtDeclarations = tDDLExtDeclarationVec());

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    /// "Header".
    const cString& GetName() const override;

    tFloat64 GetLanguageVersion() const { return m_fLanguageVersion; }
    tVoid SetLanguageVersion(tFloat64 fLanguageVersion) { m_fLanguageVersion = fLanguageVersion; }
    const cString& GetAuthor() const { return m_strAuthor; }
    tVoid SetAuthor(const cString& strAuthor) { m_strAuthor = strAuthor; }
    const cString& GetDescription() const { return m_strDescription; }
    tVoid SetDescription(const cString& strDescription) { m_strDescription = strDescription; }
    tDate GetDateCreation() const { return m_sDateCreation; }
    tVoid SetDateCreation(const tDate& sDate) { m_sDateCreation = sDate; }
    tDate GetDateChange() const { return m_sDateChange; }
    tVoid SetDateChange(const tDate& sDate) { m_sDateChange = sDate; }

    tDDLExtDeclarationVec& GetExtDeclarations() { return m_vecDDLExtDeclarations; }
    const tDDLExtDeclarationVec& GetExtDeclarations() const { return m_vecDDLExtDeclarations; }
    /// Takes over the given pointers; those held before are destroyed.
    tVoid SetExtDeclarations(const tDDLExtDeclarationVec& vecExtDeclarations);
    /// Null is ignored. Inserted before @p nPos when it is a valid index,
    /// else appended (every negative position appends); the header owns it.
    tVoid AddExtDeclaration(cDDLExtDeclaration* poExtDeclaration, tInt nPos = -1);
    /// Destroys and removes the first declaration of the key.
    /// @retval ERR_NOT_FOUND no declaration of that key
    tResult RemoveExtDeclaration(const cString& strKey);

    /**
     * Reads "YYYYMMDD", "DD-MM-YYYY", "YYYY-MM-DD" or "DD.MM.YYYY" (the first
     * form that matches the whole text), without range checks; any other text
     * gives 1900-01-01.
     */
    static tDate DateFromString(const cString& strDate);

private:
    tVoid DeleteExtDeclarations();

    tFloat64 m_fLanguageVersion;
    cString m_strAuthor;
    tDate m_sDateCreation;
    tDate m_sDateChange;
    cString m_strDescription;
    tDDLExtDeclarationVec m_vecDDLExtDeclarations;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLHEADER_H
