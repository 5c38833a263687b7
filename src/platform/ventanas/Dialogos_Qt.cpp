// Qt message boxes and file dialogs behind the Dialogos interface.
