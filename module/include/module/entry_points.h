/* The report module's whole interface with its host: three functions
   exported by name with C linkage, called in this order. */
#ifndef OFFAL_MODULE_ENTRY_POINTS_H
#define OFFAL_MODULE_ENTRY_POINTS_H

/* 32-bit Windows hosts call with the stdcall convention; elsewhere the
   platform's one C convention applies. */
#if defined(_WIN32) && !defined(_WIN64)
#define OFFAL_CALL __stdcall
#else
#define OFFAL_CALL
#endif

#if defined(_WIN32)
#define OFFAL_EXPORT __declspec(dllexport)
#else
#define OFFAL_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Hands the module the host's open connection (a handle of the shared database
   access layer). The first and last arguments are pointer-sized and ignored. */
OFFAL_EXPORT void OFFAL_CALL DBSync(void* ignored1, void* connection, void* ignored3);

/* Opens the offal-yield report form; only the low byte of the modal flag is
   read, any nonzero value means modal. */
OFFAL_EXPORT void OFFAL_CALL Ex_F_RRendimentoMiudos(void* ignored, unsigned char modal);

/* Frees the module-wide windows and the data module before the host unloads
   the library. */
OFFAL_EXPORT void OFFAL_CALL LibExit(void);

typedef void(OFFAL_CALL* DBSyncProc)(void*, void*, void*);
typedef void(OFFAL_CALL* ExRRendimentoMiudosProc)(void*, unsigned char);
typedef void(OFFAL_CALL* LibExitProc)(void);

#ifdef __cplusplus
}
#endif

#endif
