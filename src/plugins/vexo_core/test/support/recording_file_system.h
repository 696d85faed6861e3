// A file-system function table that touches no file: every call is noted as
// "Function(argument,...)" and answers what the test set for it (success
// and empty or false values by default). The fuzz target of the remote
// object "filesystem" runs over it too.
//
//     cRecordingFileSystem oFake;
//     oFake.m_mapResults["DelFile"] = ERR_ACCESS_DENIED;
//     auto pServer = make_object_ptr<cVEXORemoteFileSystemServer>("id", oFake.Functions());
#ifndef VEXOCORE_TEST_RECORDING_FILE_SYSTEM_H
#define VEXOCORE_TEST_RECORDING_FILE_SYSTEM_H

#include <vexocore/rpc_filesystem_object.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_core_test
{

// Functions() gives out callables that note each call and then look up the answer under the
// function's name. They capture this object's address, so it has to outlive every table taken from
// it. The mutex guards only the list of calls; the public answers are read without it and have to
// be set before other threads start calling.
class cRecordingFileSystem
{
public:
    typedef vexo::services::ant::tFileSystemFunctions tFunctions;
    typedef tFunctions::tName tName;

    /// Answers of the boolean functions, by function name.
    std::map<std::string, bool> m_mapBools;
    /// Results of the others, by function name.
    std::map<std::string, tResult> m_mapResults;
    /// What FindFiles and FindFolders append.
    std::vector<std::string> m_vecFiles;
    std::vector<std::string> m_vecFolders;
    /// What ReadTextFile gives and the size of the regular file (-1: none).
    std::string m_strText;
    // Returned directly by RegularFileSize, which has no tResult; an entry for it in m_mapResults
    // therefore has no effect.
    tInt64 m_nFileSize = 0;
    /// The description GetHeader puts into the header.
    std::string m_strDescription;

    // Returns a copy made under the lock, so a test can go through it while other threads still
    // add calls.
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

    // Builds a new table on each call, but all tables write to the same record and read the same
    // answers. Answers are looked up when a function runs, so a change made after this call still
    // takes effect.
    tFunctions Functions()
    {
        tFunctions oFunctions;
        // The three boolean answers are independent of each other. A test that wants a name to be
        // an existing file sets both "Exists" and "IsFile".
        oFunctions.fnExists = [this](const tName& strName)
        { return Bool("Exists", {Text(strName)}); };
        oFunctions.fnIsFile = [this](const tName& strName)
        { return Bool("IsFile", {Text(strName)}); };
        oFunctions.fnIsDirectory = [this](const tName& strName)
        { return Bool("IsDirectory", {Text(strName)}); };
        // The pattern is only noted, not matched: every entry of m_vecFiles is found whatever the
        // pattern says.
        oFunctions.fnFindFiles =
            [this](const vexo_util::cString& strPattern, vexo_util::cStringList& lstFound)
        { return Find("FindFiles", strPattern, m_vecFiles, lstFound); };
        oFunctions.fnFindFolders =
            [this](const vexo_util::cString& strPattern, vexo_util::cStringList& lstFound)
        { return Find("FindFolders", strPattern, m_vecFolders, lstFound); };
        oFunctions.fnFolderCopy = [this](const tName& strFrom, const tName& strTo) {
            return Result("FolderCopy", {Text(strFrom), Text(strTo)});
        };
        oFunctions.fnFileCopy = [this](const vexo_util::cString& strFrom,
                                       const vexo_util::cString& strTo) {
            return Result("FileCopy", {Text(strFrom), Text(strTo)});
        };
        oFunctions.fnMove = [this](const tName& strFrom, const tName& strTo) {
            return Result("Move", {Text(strFrom), Text(strTo)});
        };
        oFunctions.fnDelDirectory = [this](const tName& strName)
        { return Result("DelDirectory", {Text(strName)}); };
        oFunctions.fnDelFile = [this](const tName& strName)
        { return Result("DelFile", {Text(strName)}); };
        // The flag is noted as a word, so a recursive call for "a/b" reads "CreatePath(a/b,true)".
        oFunctions.fnCreatePath = [this](const tName& strName, tBool bRecursive) {
            return Result("CreatePath", {Text(strName), bRecursive ? "true" : "false"});
        };
        // The text is noted whole and unquoted. Writing "x,y" to "a" reads "WriteTextFile(a,x,y)",
        // so a comma in the text looks like a separator.
        oFunctions.fnWriteTextFile = [this](const tName& strName, const vexo_util::cString& strText)
        {
            return Result("WriteTextFile", {Text(strName), Text(strText)});
        };
        oFunctions.fnReadTextFile = [this](const tName& strName, vexo_util::cString& strText)
        {
            // The text is set before the result is looked up, so the caller gets it even with a
            // failure set for this function. Because of c_str() it ends at the first null byte.
            strText = m_strText.c_str();
            return Result("ReadTextFile", {Text(strName)});
        };
        oFunctions.fnRegularFileSize = [this](const tName& strName)
        {
            Note("RegularFileSize", {Text(strName)});
            return m_nFileSize;
        };
        oFunctions.fnGetHeader = [this](const vexo_util::cString& strName,
                                        vexo_util::IIndexedFile::tagFileHeader* pHeader)
        {
            // Clearing the whole header first gives the other fields a known value and pads a
            // short description with zeros. A description as long as the field or longer is cut to
            // the field and has no terminating null.
            std::memset(pHeader, 0, sizeof(*pHeader));
            std::memcpy(pHeader->strDescription, m_strDescription.data(),
                        std::min(m_strDescription.size(), sizeof(pHeader->strDescription)));
            return Result("GetHeader", {Text(strName)});
        };
        oFunctions.fnUpdateHeader = [this](const vexo_util::cString& strName,
                                           const vexo_util::IIndexedFile::tagFileHeader* pHeader,
                                           tUInt32 nFlags)
        {
            // The description may fill the field without a terminating null, so the search is
            // bounded by the field's size. When no null is found, the length is the whole field.
            const char* const strField = pHeader->strDescription;
            const std::size_t nField = sizeof(pHeader->strDescription);
            const void* pvEnd = std::memchr(strField, '\0', nField);
            const std::string strDescription(
                strField, pvEnd != nullptr ? static_cast<const char*>(pvEnd) - strField : nField);
            // Only the length of the description is noted, not its text: "abc" for the file "f"
            // with flags 1 reads "UpdateHeader(f,3 bytes,1)".
            return Result("UpdateHeader",
                          {Text(strName), std::to_string(strDescription.size()) + " bytes",
                           std::to_string(nFlags)});
        };
        return oFunctions;
    }

private:
    // Copies the characters, so a noted call does not depend on the argument's lifetime.
    static std::string Text(const vexo_util::cString& strText) { return strText.GetPtr(); }

    void Note(const char* strFunction, const std::vector<std::string>& vecArguments)
    {
        // Move with "a" and "b" becomes "Move(a,b)"; the comma is put before every argument but
        // the first.
        std::string strCall = std::string(strFunction) + "(";
        for (std::size_t nArgument = 0; nArgument < vecArguments.size(); ++nArgument)
        {
            strCall += (nArgument > 0 ? "," : "") + vecArguments[nArgument];
        }
        // The lock is taken only once the line is complete. With several threads, the record has
        // the order in which they reach this point.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(strCall + ")");
    }

    tBool Bool(const char* strFunction, const std::vector<std::string>& vecArguments)
    {
        Note(strFunction, vecArguments);
        // find, unlike operator[], adds no entry for a name the test did not set, so concurrent
        // calls only read the map. An absent name answers false.
        const auto itAnswer = m_mapBools.find(strFunction);
        return itAnswer != m_mapBools.end() && itAnswer->second;
    }

    tResult Result(const char* strFunction, const std::vector<std::string>& vecArguments)
    {
        Note(strFunction, vecArguments);
        // An absent name means success, so a test lists only the functions that should fail.
        const auto itResult = m_mapResults.find(strFunction);
        return itResult != m_mapResults.end() ? itResult->second : tResult(ERR_NOERROR);
    }

    tResult Find(const char* strFunction, const vexo_util::cString& strPattern,
                 const std::vector<std::string>& vecEntries, vexo_util::cStringList& lstFound)
    {
        // Entries are appended behind whatever lstFound already holds, and also when the result
        // set for the function is a failure.
        for (const std::string& strEntry : vecEntries)
        {
            lstFound.Append(vexo_util::cString(strEntry.c_str()));
        }
        return Result(strFunction, {Text(strPattern)});
    }

    // Mutable so that the const Calls() can lock it.
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecCalls;
};

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_RECORDING_FILE_SYSTEM_H
