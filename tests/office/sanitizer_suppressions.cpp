// Leaks that LeakSanitizer must not report in the office tests: none of
// them is memory of ours that a host could lose.
//  - cppu_detail_getUnoType: the type descriptions of the generated UNO
//    headers are made once and kept for the life of the process on
//    purpose (LibreOffice's own design); what they hold is allocated
//    inside LibreOffice's uninstrumented UNO runtime (libuno_cppu,
//    libuno_sal), whose stacks end there, so those modules are named.
//  - word_insert_test.cpp: its test of Finish, which hands Word over to the
//    user as the writer does with an installed Word (the writer drops its
//    reference to the application without releasing it).  The symbolizer
//    names a test body only "TestBody", so the file is named.
// The sanitizer runtime finds the hook through the program's dynamic symbols.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  return "leak:cppu_detail_getUnoType\n"
         "leak:libuno_cppu.so\n"
         "leak:libuno_sal.so\n"
         "leak:word_insert_test.cpp\n";
}
