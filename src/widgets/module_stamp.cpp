// Built into every module: the program refuses a module of another build,
// whose copies of the program's code would not agree with its objects.
extern "C" __attribute__((visibility("default"))) const char* StrivolaModuleStamp()
{
    return STRIVOLA_MODULE_STAMP;
}
