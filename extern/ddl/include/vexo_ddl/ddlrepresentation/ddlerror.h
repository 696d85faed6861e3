// The library-wide record of the last DDL error. Stores from several
// threads are serialised; each thread reads the text through its own copy.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLERROR_H
#define VEXO_DDL_DDLREPRESENTATION_DDLERROR_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{

class cDDLError
{
public:
    /// Stores the result; the description only when it is not empty, so an
    /// empty one keeps the previous text. Always success.
    static tResult SetLastDDLError(const tResult& oResult, const cString& strDescription);
    /// A copy of the stored result; success before the first store.
    static tResult GetLastDDLErrorCode();
    /// The stored text (empty before the first store), copied for the
    /// calling thread: valid until this thread's next call of this function.
    static const tChar* GetLastDDLErrorDescription();
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLERROR_H
