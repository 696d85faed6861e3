/*
 * Stores the header data of a DDL description and owns the ext declarations attached to it.
 * Declarations handed in as raw pointers belong to the header from then on, and its destructor
 * deletes them, which is why copying a header clones them. The list is changed through the shared
 * child helpers in detail. DateFromString stands apart from this state and turns date text into
 * the tDate values that a header is built from.
 */
#include <vexo_ddl/ddlrepresentation/ddlheader.h>

#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <vexo_util/std/regular_expression.h>

namespace vexo_ddl
{

namespace
{

// The parts are stored as given, without a calendar check, so the default constructor can use 0,
// 0, 0 for dates not yet set.
tDate MakeDate(tUInt16 ui16Year, tUInt16 ui16Month, tUInt16 ui16Day)
{
    tDate sDate;
    sDate.ui16Year = ui16Year;
    sDate.ui16Month = ui16Month;
    sDate.ui16Day = ui16Day;
    return sDate;
}

} // namespace

cDDLHeader::cDDLHeader()
    : m_fLanguageVersion(0), m_sDateCreation(MakeDate(0, 0, 0)), m_sDateChange(MakeDate(0, 0, 0)),
      m_bInit(false)
{
}

cDDLHeader::cDDLHeader(tFloat64 fLanguageVersion,
                       const cString& strAuthor,
                       const tDate& sDateCreation,
                       const tDate& sDateChange,
                       const cString& strDescription,
                       const tDDLExtDeclarationVec& vecExtDeclarations)
    : m_fLanguageVersion(fLanguageVersion), m_strAuthor(strAuthor), m_sDateCreation(sDateCreation),
      m_sDateChange(sDateChange), m_strDescription(strDescription),
      m_vecDDLExtDeclarations(vecExtDeclarations), m_bInit(true)
{
}

cDDLHeader::cDDLHeader(const cDDLHeader& oOther)
    : cDDL(oOther), m_fLanguageVersion(oOther.m_fLanguageVersion), m_strAuthor(oOther.m_strAuthor),
      m_sDateCreation(oOther.m_sDateCreation), m_sDateChange(oOther.m_sDateChange),
      m_strDescription(oOther.m_strDescription), m_bInit(true)
{
    // Copies: a shared declaration would be destroyed by both headers.
    m_vecDDLExtDeclarations.reserve(oOther.m_vecDDLExtDeclarations.size());
    for (const cDDLExtDeclaration* poExtDeclaration : oOther.m_vecDDLExtDeclarations)
    {
        // Null entries are dropped, so a source list of two declarations and a null gives a copy
        // with two entries.
        if (poExtDeclaration != nullptr)
        {
            m_vecDDLExtDeclarations.push_back(new cDDLExtDeclaration(*poExtDeclaration));
        }
    }
}

cDDLHeader::~cDDLHeader()
{
    detail::delete_children(m_vecDDLExtDeclarations);
}

tResult cDDLHeader::Create(tFloat64 fLanguageVersion,
                           const cString& strAuthor,
                           const tDate& sDateCreation,
                           const tDate& sDateChange,
                           const cString& strDescription,
                           const tDDLExtDeclarationVec& vecExtDeclarations)
{
    m_fLanguageVersion = fLanguageVersion;
    m_strAuthor = strAuthor;
    m_sDateCreation = sDateCreation;
    m_sDateChange = sDateChange;
    m_strDescription = strDescription;
    // The header may already own declarations here, unlike in the constructor. A plain assignment
    // would lose the only pointers to them.
    SetExtDeclarations(vecExtDeclarations);
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLHeader::Accept(IDDLVisitor* poVisitor)
{
    return poVisitor->Visit(this);
}

const cString& cDDLHeader::GetName() const
{
    // Allocated once and not deleted, so the returned reference stays usable even while static
    // objects are being destroyed.
    static const cString* const s_pName = new cString("Header");
    return *s_pName;
}

tVoid cDDLHeader::SetExtDeclarations(const tDDLExtDeclarationVec& vecExtDeclarations)
{
    detail::replace_children(m_vecDDLExtDeclarations, vecExtDeclarations);
}

tVoid cDDLHeader::AddExtDeclaration(cDDLExtDeclaration* poExtDeclaration, tInt nPos)
{
    detail::insert_child(m_vecDDLExtDeclarations, poExtDeclaration, nPos);
}

tResult cDDLHeader::RemoveExtDeclaration(const cString& strKey)
{
    return detail::remove_child(m_vecDDLExtDeclarations, strKey);
}

tDate cDDLHeader::DateFromString(const cString& strDate)
{
    struct tPattern
    {
        const tChar* strPattern;
        tBool bYearFirst;
    };
    // Each pattern is anchored at both ends, and its separators and digit counts differ from the
    // others, so at most one fits a given text. The month is the middle group in all of them, and
    // only year and day trade places.
    static const tPattern s_aPatterns[] = {
        {"^(\\d{4})(\\d{2})(\\d{2})$", true},
        {"^(\\d{2})-(\\d{2})-(\\d{4})$", false},
        {"^(\\d{4})-(\\d{2})-(\\d{2})$", true},
        {"^(\\d{2})\\.(\\d{2})\\.(\\d{4})$", false},
    };
    for (const tPattern& oPattern : s_aPatterns)
    {
        const vexo_util::cRegularExpression oExpression(oPattern.strPattern);
        tUInt16 ui16First = 0;
        tUInt16 ui16Month = 0;
        tUInt16 ui16Last = 0;
        // For 24-12-2010 the second pattern matches with 24, 12 and 2010; bYearFirst is false, so
        // the result is year 2010, month 12, day 24.
        if (oExpression.FullMatch(vexo_util::cStringPiece(strDate.GetPtr()), &ui16First, &ui16Month, &ui16Last))
        {
            return oPattern.bYearFirst ? MakeDate(ui16First, ui16Month, ui16Last)
                                       : MakeDate(ui16Last, ui16Month, ui16First);
        }
    }
    // Text in no known form, including a missing date, becomes 1 January 1900 instead of an error,
    // so callers cannot tell it from a real date of that day.
    return MakeDate(1900, 1, 1);
}

} // namespace vexo_ddl
