// Compiles the umbrella header once, so that every public header of the
// library stays self-contained and the library target is never empty.
#include <vexostreaming3.h>
