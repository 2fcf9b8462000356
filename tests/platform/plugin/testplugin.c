/* Two C exports for the dynamic-library tests. */
__attribute__((visibility("default"))) int qelTestAdd(int a, int b) { return a + b; }
__attribute__((visibility("default"))) const char *qelTestName(void) { return "qeltestplugin"; }
