// A module as another build of the program would have made it: its entry
// is there, but its stamp is not this build's.
extern "C" __attribute__((visibility("default"))) const char* StrivolaModuleStamp()
{
    return "another build";
}

extern "C" __attribute__((visibility("default"))) int StrivolaStaleEntry()
{
    return 1;
}
