/* C exports for the dynamic-library tests. */
__attribute__((visibility("default"))) int qelTestAdd(int a, int b) { return a + b; }
__attribute__((visibility("default"))) const char *qelTestName(void) { return "qeltestplugin"; }

/* A few bytes of thread-local storage: a library loaded at run time gets
   them for each thread as the thread first asks, from the heap. */
static __thread char threadBytes[8];
__attribute__((visibility("default"))) char *qelTestThreadBytes(void) { return threadBytes; }
