// One command line as a single text, parsed into flags ("-v", "--verbose"),
// properties ("--level=3", "-name='a b'") and plain values, and split on
// demand into an argument vector as a program's entry point receives it.
//
//   cCommandLine oCmd("prog -v --level=3 input.txt");
//   oCmd.GetFlag("v");                  // true
//   oCmd.GetProperty("level", "1");     // "3"
//   oCmd.GetValue(1, "");               // "input.txt"
//   oCmd.GetArgc();                     // 4
#ifndef VEXO_UTIL_STD_COMMAND_LINE_H
#define VEXO_UTIL_STD_COMMAND_LINE_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/string_map.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/**
 * Command line with its parsed collections.
 *
 * Words are cut with cParserHelper::GetNextWord (escapes on, no separators):
 * a word that starts with a quote loses its enclosing quotes, quotes inside
 * a word stay in it and protect blanks.
 *
 * Unsynchronised. GetArgv, GetArgc and GetArg are const but build the cached
 * argument vector on first use, so even read-only sharing between threads
 * needs a lock unless the vector was built before.
 */
class cCommandLine
{
    // Never defined: the holder stays empty.
    class cCommandLinePrivate;
    d_ptr<cCommandLine, cCommandLinePrivate> _d;

public:
    cCommandLine();
    /// Sets @p strCommandLine; a failure leaves an empty command line.
    cCommandLine(const cString& strCommandLine);
    /// Sets the vector; a failure leaves an empty command line.
    cCommandLine(int argc, const tChar** argv);
    cCommandLine(const cCommandLine& oCommandLine);
    cCommandLine& operator=(const cCommandLine& oCommandLine);
    virtual ~cCommandLine();

    /**
     * Stores the text and parses it. The argument vector is dropped.
     * @return ERR_NOT_INITIALIZED for an empty text (flags, values and
     *         properties are then empty too), else ERR_NOERROR
     */
    tResult Set(const cString& strCommandLine);
    /**
     * Joins entries 0 to @p argc - 1 with single blanks and sets that text.
     * An entry without quotes that is empty or holds white characters is
     * enclosed in double quotes, so each entry stays one word.
     * @return ERR_POINTER for a null vector or entry (the text is then kept),
     *         else the result of Set(text)
     */
    tResult Set(int argc, const tChar** argv);
    /// Copies text, flags, values and properties. @return ERR_NOERROR
    tResult Set(const cCommandLine& oCommandLine);

    cString GetString() const;
    const cString& GetBuffer() const;

    const cStringList& GetFlags() const;
    const cStringList& GetValues() const;
    const cStringMap& GetProperties() const;

    /// The flag was given (exact, case-sensitive).
    tBool GetFlag(const cString& strName) const;
    cString GetProperty(const cString& strName, const cString& strDefault) const;
    /// Value @p nIdx (from 0), or @p strDefault when out of range.
    cString GetValue(int nIdx, const cString& strDefault) const;

    /**
     * The words of the text as an argument vector of exactly GetArgc()
     * entries (no terminating null entry); null when there is no word.
     * The entries stay valid until the text changes or the object goes.
     */
    const tChar** GetArgv() const;
    tInt GetArgc() const;
    cString GetArg(int nIdx, const cString& strDefault) const;

protected:
    /// @return ERR_NOT_INITIALIZED for an empty text, else ERR_NOERROR
    tResult Parse();
    /// Resets everything to empty. @return ERR_NOERROR
    tResult Initialize();
    /// Drops the argument vector and its words. @return ERR_NOERROR
    tResult FreeArgs();

    cString m_strBuffer;
    cStringList m_lstFlags;
    cStringList m_lstValues;
    cStringMap m_mapProperties;
    // The argument vector is a cache of the const accessors.
    mutable cStringList m_lstArgv;
    mutable const tChar** m_pArgv;
    mutable tInt m_nArgc;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_COMMAND_LINE_H
