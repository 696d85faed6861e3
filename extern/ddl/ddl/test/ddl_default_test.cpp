#include <ddl.h>
