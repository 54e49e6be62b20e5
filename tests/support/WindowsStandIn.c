/* A Windows program standing in for the emulator in the Wine tests. It writes beside
   itself what it was given and what it found (standin-report.txt, UTF-8, key=value
   lines), prints a line on each output and exits with the status in STANDIN_EXIT; with
   STANDIN_CRASH set it crashes instead (a write through a null pointer). */
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

static void put(FILE *out, const char *key, const wchar_t *value)
{
    static char text[8192];
    const int n = WideCharToMultiByte(CP_UTF8, 0, value, -1, text, sizeof text, NULL, NULL);
    fprintf(out, "%s=%s\n", key, n > 0 ? text : "");
}

int wmain(int argc, wchar_t **argv)
{
    wchar_t folder[MAX_PATH], report[MAX_PATH + 32], partial[MAX_PATH + 32], cfg[MAX_PATH + 32];
    GetModuleFileNameW(NULL, folder, MAX_PATH);
    wchar_t *slash = wcsrchr(folder, L'\\');
    if (slash)
        *slash = 0;
    swprintf(report, MAX_PATH + 32, L"%ls\\standin-report.txt", folder);
    swprintf(partial, MAX_PATH + 32, L"%ls\\standin-report.part", folder);
    swprintf(cfg, MAX_PATH + 32, L"%ls\\Tovy.cfg", folder);

    FILE *out = _wfopen(partial, L"wb");
    if (!out)
        return 100;
    put(out, "commandline", GetCommandLineW());
    fprintf(out, "argc=%d\n", argc);
    for (int i = 0; i < argc; ++i) {
        char key[16];
        snprintf(key, sizeof key, "argv%d", i);
        put(out, key, argv[i]);
    }
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    put(out, "cwd", cwd);

    /* The cartridge title: 16 bytes at 0x134. */
    FILE *rom = argc > 1 ? _wfopen(argv[1], L"rb") : NULL;
    char title[17] = {0};
    if (rom && fseek(rom, 0x134, SEEK_SET) == 0 && fread(title, 1, 16, rom) == 16)
        fprintf(out, "title=%s\n", title);
    else
        fprintf(out, "title=(unreadable)\n");
    if (rom)
        fclose(rom);

    FILE *options = _wfopen(cfg, L"rb");
    int lines = -1;
    if (options) {
        int c;
        lines = 0;
        while ((c = fgetc(options)) != EOF)
            lines += c == '\n';
        fclose(options);
    }
    fprintf(out, "cfglines=%d\n", lines);
    fclose(out);
    MoveFileExW(partial, report, MOVEFILE_REPLACE_EXISTING);

    const wchar_t *wanted = _wgetenv(L"STANDIN_EXIT");
    const int status = wanted ? _wtoi(wanted) : 0;
    printf("stand-in: started with %d arguments\n", argc - 1);
    fflush(stdout);
    if (_wgetenv(L"STANDIN_CRASH")) {
        volatile int *nowhere = NULL;
        *nowhere = 1;
    }
    fprintf(stderr, "stand-in: exiting with status %d\n", status);
    return status;
}
