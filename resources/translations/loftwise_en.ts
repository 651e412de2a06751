<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en">
<context>
    <name>DLXCrashMessage</name>
    <message>
        <source>Fetal Error!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>An unexpected error has occured: 

FETAL ERROR!

Exception: %1 at %2

Pressing OK will terminate the application and save the helpful debugging information that may help us resolve this issue in the future.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAddModelCommand</name>
    <message>
        <source>Open Model File Dlg</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modle file(*.iKAT);;IFC File(*.ifc)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Model files (*.ikat *.ifc *.IFC)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Import Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project has a model file named %1.

Yes: %2 becomes its new revision.
No: %2 becomes a separate model file.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAppContext</name>
    <message>
        <source>The system database "%1" is missing or cannot be read.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Corvane Loftwise 2.0</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBarQuantityWidget</name>
    <message>
        <source>SumByDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumByLevel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumBySegmentDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumByFloorDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarQuantity-SumByDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarQuantity-SumByLevel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarQuantity-SumBySegDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarQuantity-SumByFloorDiam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SegmentName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BuildingFloor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarClasscition</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Diam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>JoinType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>JoinInt</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBusinessDataProcessor</name>
    <message>
        <source>Morphing bar details</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Removing the revision...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Carrying quantity-item links over...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCentralProcessingUnit</name>
    <message>
        <source>The operation failed for an unknown reason.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project has no %1; the program's is used.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC file head</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC file application</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC Relationship</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC PropertySet</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Read IFC GeometryData</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Convert...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save to File</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEDOBarQuantityWnd</name>
    <message>
        <source>Element Quantity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarClasstion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarLevel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Diam</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>JoinCount</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Joint</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEDOElementQuantityWnd</name>
    <message>
        <source>Element Quantity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Specialty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ElementTypeGroup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ElementType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>QuantityType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoInfoTab</name>
    <message>
        <source>ElementQuantity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BarQuantity</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoAccessTree</name>
    <message>
        <source>Delete accessories</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete the accessory &quot;%1&quot; and its copy in the project folder?</source>
        <translation type="unfinished" />
    </message>
    <message numerus="yes">
        <source>Delete all %n accessories of the type &quot;%1&quot; and their copies in the project folder?</source>
        <translation>
            <numerusform>Delete the %n accessory of the type &quot;%1&quot; and its copy in the project folder?</numerusform>
            <numerusform>Delete all %n accessories of the type &quot;%1&quot; and their copies in the project folder?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Floor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>relation objects</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>date</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm override</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>is a exist, would you like to override it ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoPropLocalPersistence</name>
    <message>
        <source>the file holds no element details</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>the file is malformed (%1)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXHelloWnd</name>
    <message>
        <source>New project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>About Loft Wise</source>
        <translation>About Loftwise</translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Loftwise community</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quintar Resource</source>
        <translation>Resources</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>DirectionVideo</source>
        <translation>Video guide</translation>
    </message>
    <message>
        <source>News</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXLinkBarDefine</name>
    <message>
        <source>bdtPTGJ</source>
        <translation>Ordinary rebar</translation>
    </message>
    <message>
        <source>bdtLZDLGJ</source>
        <translation>Cold-rolled ribbed rebar</translation>
    </message>
    <message>
        <source>bdtLZNGJ</source>
        <translation>Cold-rolled twisted rebar</translation>
    </message>
    <message>
        <source>bdtYYLGJX</source>
        <translation>Prestressing strand</translation>
    </message>
    <message>
        <source>bdtYYLGJ</source>
        <translation>Prestressing rebar</translation>
    </message>
    <message>
        <source>blbStraight</source>
        <translation>Straight bar</translation>
    </message>
    <message>
        <source>blbHoop</source>
        <translation>Stirrup</translation>
    </message>
    <message>
        <source>blbMeasure</source>
        <translation>Auxiliary bar</translation>
    </message>
    <message>
        <source>blbMeasure2</source>
        <translation>Auxiliary bar 2</translation>
    </message>
    <message>
        <source>jtBZ</source>
        <translation>Lap tie</translation>
    </message>
    <message>
        <source>jtDMH</source>
        <translation>Single-sided weld</translation>
    </message>
    <message>
        <source>jtSMH</source>
        <translation>Double-sided weld</translation>
    </message>
    <message>
        <source>jtDZYLH</source>
        <translation>Electroslag pressure weld</translation>
    </message>
    <message>
        <source>jtZLWLJ</source>
        <translation>Straight thread coupler</translation>
    </message>
    <message>
        <source>jtLWLJ</source>
        <translation>Thread coupler</translation>
    </message>
    <message>
        <source>jtDH</source>
        <translation>Butt weld</translation>
    </message>
    <message>
        <source>jtTGJY</source>
        <translation>Sleeve crimping</translation>
    </message>
    <message>
        <source>jtZLW</source>
        <translation>Taper thread</translation>
    </message>
    <message>
        <source>jtQYH</source>
        <translation>Gas pressure weld</translation>
    </message>
</context>
<context>
    <name>DLXLoginDlg</name>
    <message>
        <source>The local connection has unexpected error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>userName</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>passWard</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>DLXLoginDlg</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>register</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>pwdback</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>rememberpwd</source>
        <translation>Remember password</translation>
    </message>
    <message>
        <source>autologin</source>
        <translation>Log in automatically</translation>
    </message>
    <message>
        <source>login</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>No system keyring is available: the password cannot be remembered.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>username or password isn't empty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UserName or PassWord Error, please confirm the account status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Can't connect Nimbo service</source>
        <translation>Cannot connect to the account service</translation>
    </message>
    <message>
        <source>Account verification failed, please confirm the account status</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMainMenu</name>
    <message>
        <source>Project manage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close Project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save TVQ Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMainWindow</name>
    <message>
        <source>No account service is configured.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ProjectNeedSave</source>
        <translation>The project has been modified. Do you want to save it?</translation>
    </message>
    <message>
        <source>Project1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Can not find file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>importProject</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>ZPJ Project File(*.ZPJ)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SaveSucess</source>
        <translation>The project was saved.</translation>
    </message>
    <message>
        <source>ZPJ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The last save failed: your edits are kept in the open project and are not saved yet.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project list could not be updated: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not enough memory to carry out the command.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not enough memory to open %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The command failed: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMessages</name>
    <message>
        <source>Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Your edits are kept in the open project until a save succeeds.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelElementQuantityWidget</name>
    <message>
        <source>SumByElementType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumBySement</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumByFloor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SumByProperty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>calc Quantity</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelImport</name>
    <message>
        <source>The model data of %1 could not be saved: nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 was not imported from an IFC file: its new revision must be a model package.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 is an IFC file of schema %2, and only IFC2X3 files are read: nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IFC file load failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 names no authoring application, and no converter handles it: nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 was written by %2, which no converter handles: nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 could not be converted: nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File existed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>GEO file open failed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The model data of %1 could not be saved.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Saving project file...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Saving model details...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The model file to update is not in the project.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Server Error.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Switching to the new revision...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelMeterageBaseWidget</name>
    <message>
        <source>SumType:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXNewFloorPromptDlg</name>
    <message>
        <source>Stop displaying this dialog.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please create buildings and floors properly. They cannot be modified after uploading a model.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXNewProjectFrm</name>
    <message>
        <source>new Project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ProjectName:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>btnOk</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DLXProject</name>
    <message>
        <source>Saving...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXProjectDamage</name>
    <message>
        <source>The element details (properties, quantities and rebar details): %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The geometry of the model file "%1"</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXProjectManagerFrm</name>
    <message>
        <source>showWhenStart</source>
        <translation>Show at start</translation>
    </message>
    <message>
        <source>project manage</source>
        <translation>Project manager</translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AddProject</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>DeleteProject</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>importProject</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>exportProject</source>
        <translation>Export project</translation>
    </message>
    <message>
        <source>btnOpenProject</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>btnClose</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data can't be retrieved from server!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>NeedSelectProject</source>
        <translation>Please select a project first.</translation>
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ConfirmDeleteMsg</source>
        <translation>Delete the selected projects?</translation>
    </message>
    <message>
        <source>Can not delete current Project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be deleted.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DLX Project File(*.DLX)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be exported to "%1".</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be exported to "%1": %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>exportProjectSucess</source>
        <translation>The project was exported.</translation>
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>The file is no project file.</translation>
    </message>
    <message>
        <source>The open project cannot be replaced by an import.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be imported from "%1".</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be imported from "%1": %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>importProjectSucess</source>
        <translation>The project was imported.</translation>
    </message>
</context>
<context>
    <name>DLXProjectWindow</name>
    <message>
        <source>Project Opening...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>The file is no project file.</translation>
    </message>
    <message>
        <source>case 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Loftwise Project File(*.ZPJ)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be saved to "%1".</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be saved to "%1": %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>project*.ZPJ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project could not be saved: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>These parts of the project could not be read, as their files are damaged:
%1
What could be read is open. The damaged files are kept as they are when the project is saved.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project was saved. These parts of it could not be read and were kept as they were, damaged:
%1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXQuantityExcelExport</name>
    <message>
        <source>Export Quantity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Excel file(*.xlsx)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Excel is not installed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SuccessImport</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXQuantityWindow</name>
    <message>
        <source>Export Selection</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export Toolbar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXRichEditDlg</name>
    <message>
        <source>Please input </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXServiceReply</name>
    <message>
        <source>The service's reply holds a NUL byte at byte %1; no JSON text holds one</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The service's reply is no JSON: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The service's reply is nested deeper than %1 levels</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSettingDlg</name>
    <message>
        <source>Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Model Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Axis Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CANNCLE</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Auto Prompt Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto Save when close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The space time of Prompt to save(1-360)minute</source>
        <translation>Interval of the save prompt (1-360 minutes)</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ExpandAll</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>CollapseAll</source>
        <translation>Collapse all</translation>
    </message>
</context>
<context>
    <name>DLXSimpleDepthSettingDialog</name>
    <message>
        <source>Set Depth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manual Adjust</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSkinWindow</name>
    <message>
        <source>file open error!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Corvane Change Skin</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXTitleWidget</name>
    <message>
        <source>Project Manage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>NavigateMenu</source>
        <translation>Navigation menu</translation>
    </message>
    <message>
        <source>sign up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>login</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>feed back</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Main menu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change skin</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXXKQCloudLogin</name>
    <message>
        <source>IsRememberUser</source>
        <translation>Remember user</translation>
    </message>
    <message>
        <source>LoginCloud</source>
        <translation>Log in to the cloud</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBatchSetFloorHeightForm</name>
    <message>
        <source>batchSetFloorHeight</source>
        <translation>Set floor heights</translation>
    </message>
    <message>
        <source>FloorHeight(m):</source>
        <translation>Floor height (m):</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>MustBeNumber</source>
        <translation>Please enter a number of 0 or more.</translation>
    </message>
</context>
<context>
    <name>DLXDeleteBuildingAction</name>
    <message>
        <source>The building is referenced by other module. Cannot delete.</source>
        <translation>Other parts of the project refer to this building: it cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>DLXDeleteFloorAction</name>
    <message>
        <source>The floor is referenced by other module. Cannot delete.</source>
        <translation>Other parts of the project refer to this floor: it cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>DLXFloorAutoCreateSettingForm</name>
    <message>
        <source>autoCreateFloor</source>
        <translation>Create floors</translation>
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>First floor</translation>
    </message>
    <message>
        <source>FirstFloorHeight</source>
        <translation>Floor height (m)</translation>
    </message>
    <message>
        <source>FirstBuildingHeight</source>
        <translation>Building elevation (m)</translation>
    </message>
    <message>
        <source>FirstFloorStructureHeight</source>
        <translation>Structure elevation (m)</translation>
    </message>
    <message>
        <source>OverGround</source>
        <translation>Above ground</translation>
    </message>
    <message>
        <source>OverGroundHeight</source>
        <translation>Floor height (m)</translation>
    </message>
    <message>
        <source>OverGroundStart</source>
        <translation>From floor</translation>
    </message>
    <message>
        <source>OverGroundEnd</source>
        <translation>To floor</translation>
    </message>
    <message>
        <source>UnderGround</source>
        <translation>Below ground</translation>
    </message>
    <message>
        <source>UnderGroundHeight</source>
        <translation>Floor height (m)</translation>
    </message>
    <message>
        <source>UnderGroundStart</source>
        <translation>From basement</translation>
    </message>
    <message>
        <source>UnderGroundEnd</source>
        <translation>To basement</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>MustBeNumber</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>MustBeNumberOverZero</source>
        <translation>Please enter a number of 0 or more.</translation>
    </message>
    <message>
        <source>EndMustBeLargeThenStart</source>
        <translation>The end must not be below the start.</translation>
    </message>
</context>
<context>
    <name>DLXImportRuleSetting</name>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ImprotRuleSetting</source>
        <translation>Import rules</translation>
    </message>
    <message>
        <source>JustShowWithRule</source>
        <translation>Only element types with rules</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>EDOSetting</source>
        <translation>EDO rules</translation>
    </message>
    <message>
        <source>ElementSetting</source>
        <translation>Element rules</translation>
    </message>
    <message>
        <source>QuantitySetting</source>
        <translation>Quantity rules</translation>
    </message>
    <message>
        <source>MachRule</source>
        <translation>Match rules</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Conditions</translation>
    </message>
</context>
<context>
    <name>DLXInsertFloorAction</name>
    <message>
        <source>You have already added a model. Cannot insert floor.</source>
        <translation>A model is placed in this building: no floor can be inserted.</translation>
    </message>
</context>
<context>
    <name>DLXProjectInfoModule</name>
    <message>
        <source>ProjectInfo</source>
        <translation>Project information</translation>
    </message>
    <message>
        <source>FloorSetting</source>
        <translation>Floors</translation>
    </message>
    <message>
        <source>SystemSetting</source>
        <translation>Systems</translation>
    </message>
    <message>
        <source>ImportRules</source>
        <translation>Import rules</translation>
    </message>
    <message>
        <source>NewBuilding</source>
        <translation>New building</translation>
    </message>
    <message>
        <source>DeleteBuilding</source>
        <translation>Delete building</translation>
    </message>
    <message>
        <source>ConfirmDeleteMsg</source>
        <translation>Delete the selected rows?</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>BuildingInfo</source>
        <translation>Buildings</translation>
    </message>
    <message>
        <source>NewFloor</source>
        <translation>New floor</translation>
    </message>
    <message>
        <source>DeleteFloor</source>
        <translation>Delete floor</translation>
    </message>
    <message>
        <source>batchCreateFloor</source>
        <translation>Set floor heights</translation>
    </message>
    <message>
        <source>AutoCreateFloor</source>
        <translation>Create floors</translation>
    </message>
    <message>
        <source>NewSystem</source>
        <translation>New system</translation>
    </message>
    <message>
        <source>NewChildSystem</source>
        <translation>New subsystem</translation>
    </message>
    <message>
        <source>DeleteSystem</source>
        <translation>Delete system</translation>
    </message>
    <message>
        <source>LevelUp</source>
        <translation>Level up</translation>
    </message>
    <message>
        <source>LevelDown</source>
        <translation>Level down</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot set floor heights.</source>
        <translation>A model is placed in this building: its floor heights cannot change.</translation>
    </message>
    <message>
        <source>NeedSelectRecordMessage</source>
        <translation>Please select a building or a floor first.</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot create floor.</source>
        <translation>A model is placed in this building: no floors can be created.</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot delete floor.</source>
        <translation>A model is placed in this building: its floors cannot be deleted.</translation>
    </message>
    <message>
        <source>Floor %1</source>
        <translation>Floor %1</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>Basement %1</translation>
    </message>
    <message>
        <source>Base layer</source>
        <translation>Base layer</translation>
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>First floor</translation>
    </message>
    <message>
        <source>BaseFloor</source>
        <translation>Base floor</translation>
    </message>
    <message>
        <source>Building</source>
        <translation> Building</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System </translation>
    </message>
    <message>
        <source>Add Model</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelBrowserModule</name>
    <message>
        <source>The project has a model file named %1.

Yes: %2 becomes its new revision.
No: %2 becomes a separate model file.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The 3D view is not available.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ContainmentView</source>
        <translation>Containment view</translation>
    </message>
    <message>
        <source>ModelTree</source>
        <translation>Model tree</translation>
    </message>
    <message>
        <source>PropertySheet</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>EdoInfoWnd</source>
        <translation>Element information</translation>
    </message>
    <message>
        <source>ViewPointWnd</source>
        <translation>Viewpoints</translation>
    </message>
    <message>
        <source>EdoAccessory</source>
        <translation>Element accessories</translation>
    </message>
    <message>
        <source>EdoAccessoryWnd</source>
        <translation>Element accessories</translation>
    </message>
    <message>
        <source>Import Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BrowserViewCtrl</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Export iKAT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ComponentView</source>
        <translation>Component view</translation>
    </message>
    <message>
        <source>Open Model File Dlg</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Model file(*.ikat *.iKAT *.ifc *.IFC)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ViewPoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>iKAT File(*.ikat)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select the edos you want to export.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exporting iKAT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export complete.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelTree</name>
    <message>
        <source>Update Model...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Revisions...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DLXModelTree</source>
        <translation>Model tree</translation>
    </message>
    <message>
        <source>toolbar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ContainmentView</source>
        <translation>Containment view</translation>
    </message>
    <message>
        <source>ComponentView</source>
        <translation>Component view</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select a ModelFileItem </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure to delete this file?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelFileRevisionWnd</name>
    <message>
        <source>Revisions of %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Model SaveAs...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Revision TB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change Description</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This is the current revision,delete it will also delete associated file and revisions,proceed?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXQuantitySettingWidget</name>
    <message>
        <source>ElementType</source>
        <translation>Element types</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The picture "%1" cannot be written: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The picture "%1" cannot be copied to "%2": %3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The picture "%1" cannot be found</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder "%1" cannot be made</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>open use CorvaneSoft Loftwize</source>
        <translation>Open with Loftwise</translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot start server process!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Project creating...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>First floor</translation>
    </message>
    <message>
        <source>BaseFloor</source>
        <translation>Base floor</translation>
    </message>
    <message>
        <source>Floor %1</source>
        <translation>Floor %1</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>Basement %1</translation>
    </message>
    <message>
        <source>ServerDisconnetError</source>
        <translation>The data server does not answer.</translation>
    </message>
    <message>
        <source>ServerError</source>
        <translation>The data server reports an error</translation>
    </message>
    <message>
        <source>The call to the data server was cancelled.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Waiting for the data server...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project file names no project.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The data server has no project %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The picture "%1" cannot be read: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The reply holds %1 values, not the %2 expected</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The reply does not read: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Project deleting...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCallWaitWindow</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancelling...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXWalkExCmd</name>
    <message>
        <source>Press Ctrl + left button to relocate,Ctrl + mid button to rotate,click right button to exit</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBuildingMatching</name>
    <message>
        <source>Building</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBuildingTransformCommamd</name>
    <message>
        <source>Rotation Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Translation Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Drag to rotate building,double click right mouse to cancel all</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Drag to translate building,double click right mouse to cancel all</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>press ctrl to switch mode,press shift while draging for accuracy control</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBuildingTransformResetCommamd</name>
    <message>
        <source>Press left button to select a building to reset transformation.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCreatePolylineWalkPathCommand</name>
    <message>
        <source>Click left button to draw path,click left button with ctrl pressed to undo.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXColorWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Default Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom Color</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXInputOffsetForm</name>
    <message>
        <source>Offset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Horizontal Offset(mm):</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vertical Offset(mm):</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotation Angle(degree):</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMaterialEdit</name>
    <message>
        <source>MaterialWatchWindow</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MaterialEditWindow</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select material color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select material picture</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMaterialEditAppearanceTab</name>
    <message>
        <source>MaterialType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SimpleColor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>TextureImage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load Image File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Specular</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>EnvironmentMode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Environment Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Only BLEND mode can be edited</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>EnvironmentColor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MinFilterType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MagFilterType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AnisotropicFilterType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WrapModeS</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WrapModeT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WrapModeR</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMaterialEditInfoTab</name>
    <message>
        <source>MaterialName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>KeyWords</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMaterialRow</name>
    <message>
        <source>MaterialName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MaterialType</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>KeyWords</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXMaterialSelect</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MaterialSelectWindow</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CurrentProjectMaterial</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MaterialGroup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Library</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modify Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>KeyWords</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select a materialGroup </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select the material need modify</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select the material need delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sure to delete the current material?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select a MaterialLibrary</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Default MaterialLibrary can not be modified</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select the materialGroup need delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sure to delete the current materialGroup and it's material?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sure to delete the current materialLibrary and it's material?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXProjectMaterial</name>
    <message>
        <source>CurrentProjectMaterial</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXTextureWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Default Texture</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom Texture</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAdvancedFeaturesToolBar</name>
    <message>
        <source>Measure ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Point to Point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures the distance between two points</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Point to Multiple Point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures distances between a base point and an arbitrary number of other points</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Point Line</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures a series of continuous distances</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures the sum of multiple discontinuous distances</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Angle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures the angle defined by three points</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measures the area defined by a series of points</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear the Measures Line</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Convert to Redline</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HoriPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create a horizontal clipPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>VertPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create a vertical clipPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>EditPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move the selected clipPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DeletePlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete the selected clipPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ShowPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Show all clipPlanes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HidePlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hide all clipPlanes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Define Slice</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Define a 3D Slice</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manage Slice</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manage a 3D Slice</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBuildingEditToolBar</name>
    <message>
        <source>Building Edit ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Transform Building</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset current Building Transformation</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXViewerCommonToolBar</name>
    <message>
        <source>Pan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZoomIn</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZoomOut</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZoomAll</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>FullScreen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ExitFull</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCaptureFlagToolBar</name>
    <message>
        <source>Capture Flag</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vertex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Capture Vertex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Middle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Capture Mid-Point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Capture CrossPoint</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXRedLinesToolBar</name>
    <message>
        <source>Redlines ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete the existing redlines</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>polyline</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw polyline</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>rectangle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw rectangle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>label</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add label</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXViewPointManageWindow</name>
    <message>
        <source>SaveViewPoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Viewpoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create new folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete Viewpoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete viewpoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export viewpoints</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measurement</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select viewpoints to export.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export complete.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export ViewPoints</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image (*.jpg)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The picture of the viewpoint &quot;%1&quot; could not be written to &quot;%2&quot;.</source>
        <source>The folder "%1" cannot be created.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file "%1" cannot be written.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The picture of the viewpoint "%1" could not be taken.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The page template "%1" is missing.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The page template "%1" cannot be read.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No temporary folder can be made for the pictures.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The PDF file "%1" cannot be written.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No project is open.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file "%1" cannot be read.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file "%1" is no viewpoint file (line %2: %3).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXViewPointTree</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save ViewPoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ViewPoint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure to delete this ViewPoint?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure to delete this Folder?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>If you delete this folder, all ViewPoints in this folder will be deleted. Are you sure?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This is a repeated Folder name, please rename!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This is a repeated Viewpoint name, please rename!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXViewToolBar</name>
    <message>
        <source>Top</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WestSouth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WestNorth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>EastSouth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>EastNorth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>View ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Texture</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ortho</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Perspective</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Walk</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Show model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable gravity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable collision</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SpeedSetting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WalkPath</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXWalkPathCtrlWnd</name>
    <message>
        <source>No project with walk paths is open.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw Path Tool Bar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DrawPath</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HidePath</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DeletePath</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Floor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WalkTime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CreateTime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speed Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Linear Velocity(mm/s):</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Angular Velocity(deg/s):</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apply speed change</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>VideoRecord</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Choose video save path.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable video recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play record using Windows Media Player</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot draw path while no floor is loaded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure to delete this path?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Video save path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid path.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXWalkPathParamSettingDlg</name>
    <message>
        <source>Create Walk Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Building</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Floor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WalkPath</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceCommand</name>
    <message>
        <source>Select model slice range with frame,press 'W' 'S' 'A' 'D' to adjust viewpoint.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>There is no model to slice.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No model selected.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Proceed to slice edit or click right button to start a new definition.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select and drag clip plane to adjust depth,press Ctrl + MidButton to rotate,press MidButton to pan,click right button to confirm.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Generating 3D Slice</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceEditWnd</name>
    <message>
        <source>3DSliceEdit</source>
        <translation>3D slice editor</translation>
    </message>
    <message>
        <source>3DSlice Edit ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw polyline</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw rectangle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw label</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure distance</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure angle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure Height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upper Height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure upper height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Lower Height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure lower height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Measure height</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete drawings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotate clockwise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rotate counterclockwise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZoomIn</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZoomOut</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wireframe Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No save,proceed?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceManageDlg</name>
    <message>
        <source>Slice Manage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3DSliceManage</source>
        <translation>3D slice manager</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Subgroup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Slice Tree</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SaveTo</source>
        <translation>Save to</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SliceName</source>
        <translation>Slice name</translation>
    </message>
    <message>
        <source>Please input SliceName:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export to PDF</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PDF File(*.pdf)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Deletion cannot undo,proceed?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceMeasure</name>
    <message>
        <source>Click the measure start point.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click the measure end point to complete the measurement.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click the measure Axis point.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move cursor over the element to be measured,left click to confirm.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceNavigation</name>
    <message>
        <source>Press MidButton to pan,Press Ctrl + MidButton to rotate.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press left button to pan.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLX3DSliceRedline</name>
    <message>
        <source>Click a spot to create a Label at the clicked position.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw red polyline,click RightButton to confirm.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Draw red rectangle</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAddModelDLG</name>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BuildingElevation</source>
        <translation>Building elevation</translation>
    </message>
    <message>
        <source>StructElevation</source>
        <translation>Structural elevation</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>StructureElevation</source>
        <translation>Structural elevation</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Floors aren't match,please reset.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not all regions are set.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All regions are ignored.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAutoMatchBuildingDlg</name>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>BuildingElevation</source>
        <translation>Building elevation</translation>
    </message>
    <message>
        <source>StructElevation</source>
        <translation>Structural elevation</translation>
    </message>
    <message>
        <source>Confirm &amp; Return</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ElevationSystem</source>
        <translation>Elevation system</translation>
    </message>
    <message>
        <source>Match by architectural elevation.
Proper choice for KMP files.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Match by structural elevation.
Proper choice for KSV,KRW files.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Building List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Operation Hint:
	New - Generate new building in project;
	Ignore - Do nothing for this building;
	Building Name - Try to match this building defined in project;
	Show Detail - Display selected building's floor elevation details.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Floor Detail</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Only when matched can use Confirm &amp; Return.
Both buttons return to the building list window.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Some building isn't ready.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name used.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All buildings are ignored</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ready to be uploaded.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXAxisToolBar</name>
    <message>
        <source>Axis Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Axis ToolBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Axis setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>upper and lower</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>upper</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>lower</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>all</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>fixed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Axis filter</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXBaseMeasureCommand</name>
    <message>
        <source>Left click to select a point.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No point of the model under the pointer: click on an element.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXChangeLogApplier</name>
    <message>
        <source>The table %1 has no field %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The table %1 has no record %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The table %1 has a record %2 already</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXChangelog</name>
    <message>
        <source>The text "%1" has characters outside GBK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The text "%1" is longer than 255 GBK bytes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The change log names %1 items beyond its end</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unknown record entry kind %1 in a change log</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Field index %1 outside the table's %2 names</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXComponentDetailWnd</name>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Component</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Component Name</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCreateHoriPlaneCommamd</name>
    <message>
        <source>Set height for horizontal clip plane.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCreateLabelCommand</name>
    <message>
        <source>New Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A remark may not contain "&lt;*&amp;*&gt;".</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCreateVertPlaneCommand</name>
    <message>
        <source>Click left button to set the rotation axis of clip plane.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set the angle of vertical clip plane.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move mouse to rotate the clip plane,click left button to confirm.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXCustomFilterTree</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>expandAllNodes</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>collapseAllNodes</source>
        <translation>Collapse all</translation>
    </message>
</context>
<context>
    <name>DLXCustomTableWidget</name>
    <message>
        <source>MoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>LevelUp</source>
        <translation>Level up</translation>
    </message>
    <message>
        <source>LevelDown</source>
        <translation>Level down</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXDeletePlaneCommand</name>
    <message>
        <source>Click left button on a clip plane to delete it.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEDOTreeWnd</name>
    <message>
        <source>Edit selected Material</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEditPlaneCommand</name>
    <message>
        <source>Press left button to pick up a clip plane.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move mouse to move the picked clip plane.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoAccessWidget</name>
    <message>
        <source>add local</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add cloud</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>select edo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>please select the edos to add accessory!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>open file dlg</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoAccessories</name>
    <message>
        <source>The project holds no accessory tables.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file cannot be copied into the project: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoAppearanceAssignment</name>
    <message>
        <source>The appearance was not changed: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoInfoWnd</name>
    <message>
        <source>Summary Quantity</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXEdoPropertyPanel</name>
    <message>
        <source>PropName</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>PropValue</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Edo Property</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXFileBuildingDetail</name>
    <message>
        <source>Show Detail</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Empty name.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name used.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXHoriPlaneInputForm</name>
    <message>
        <source>Adjust clip plane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Initial height of clip plane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data range:[</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(For lack of model, you can't set height of clip plane)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please input the value of height!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXIKATFileProcessor</name>
    <message>
        <source>can not find database in edo detail tvq</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>read floor group error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Region</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>read floor error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>prepare to read edo error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>read edo error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>read source file error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Write project data step</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Of</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UnZip File......</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>open ikat file error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>can not find database in project tvq</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>write geo file error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preprocessing file...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>source file count is 0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>multi source file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>source file id is 0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 holds no objects; nothing was imported.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>can not find geo file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>open geo file error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>read geo file summary info error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The geometry of %1 is too large to import: its body data starts beyond 2 GiB.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This file has  existed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New Add</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXIfcSystemSetting</name>
    <message>
        <source>Additional system Match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Describe</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click 'continue' button to the IFC type corresponding to the BIM type, click on the 'skip' button will ignore the corresponding operation.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unmatched system</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Specialty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Instruction</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Drag system on the left to the Specialty tree on the right.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not all system are matched.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXIntaker</name>
    <message>
        <source>Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> failed to load</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXKeyValue</name>
    <message>
        <source>Unknown value type code %1 in a package</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXLocalDataProxy</name>
    <message>
        <source>The project&apos;s interrupted save could not be checked: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>TVQFileNotExist</source>
        <translation>The project database file does not exist.</translation>
    </message>
    <message>
        <source>The project database has no project information.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The model details were not stored.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The saved model data could not be put in place.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project&apos;s element details could not be read, so no new ones are stored with them: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be moved to &quot;%2&quot;: %3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The earlier copy of the project in &quot;%1&quot; cannot be removed: %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXProjectLock</name>
    <message>
        <source>The project %1 cannot be locked for this program (%2): %3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project %1 is open in another program.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project %1 is open in another program: %2 (process %3 on %4).</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelDataManager</name>
    <message>
        <source>Loading module %1/%2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finishing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Get Model Infos......</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelLoaderWindow</name>
    <message>
        <source>Loading the selected floors</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>FLoor &amp; Specialty Loader</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelPackageExport</name>
    <message>
        <source>Export iKAT failed while %1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>copying the package templates</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 cannot be copied</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing the package</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>creating the temporary folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>packing the package</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>the ZIP file was not written</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>opening model.db</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing model.db</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing the EDOs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>the project has no EDO or ElementType table</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing the EDO details</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing the elements</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>opening info.db</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>writing info.db</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>copying the geometry files</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXModelViewMenu</name>
    <message>
        <source>location the selected object in the model tree</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>changed the color of the selected objects</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXNavigateSelectCommand</name>
    <message>
        <source>Press left button to pan,click right button to exit,press ESC to clear EDO</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press left button to rotate,click right button to exit,press ESC to clear EDO</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXPlaneParamInputWindow</name>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set ClipPlane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The value exceeds normal range. Modify it!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXProjectDatabaseUpgrade</name>
    <message>
        <source>Your DB version is too low, maybe cause unknown error! please upgrade.</source>
        <translation>The project was saved by a newer version of the program, which may cause unknown errors. Please upgrade the program.</translation>
    </message>
    <message>
        <source>project upgrading...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upgrade failure</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXQuantityWindowActions</name>
    <message>
        <source>Element Quantities</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rebar Quantities</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXServerToken</name>
    <message>
        <source>The token file %1 does not open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The token file %1 may be read by others than its owner</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The token file %1 holds fewer than %2 bytes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The token file %1 cannot be written: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The token file %1 cannot be made owner-only</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSimpleSpecWnd</name>
    <message>
        <source>Specialty</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSliceManageDlg</name>
    <message>
        <source>The PDF file "%1" cannot be written.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSliceStore</name>
    <message>
        <source>No project is open.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The project has no table "%1" for slices.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name can't be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The slice image "%1" cannot be written: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>there is no picture</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>the project refused the file</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXSpecialtyElementTreeView</name>
    <message>
        <source>expandAllNodes</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>collapseAllNodes</source>
        <translation>Collapse all</translation>
    </message>
</context>
<context>
    <name>DLXUpdateModelDLG</name>
    <message>
        <source>Update Model</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PMI</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ChangeInfo</source>
        <translation>Change information</translation>
    </message>
    <message>
        <source>Please select a file...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modle file(*.iKAT);;IFC file(*.ifc)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File selected.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Invalid file path.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No PMI selected.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load failed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load cancelled.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Load complete.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXVertPlaneInputWindow</name>
    <message>
        <source>Adjust clip plane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fixed angle of clip plane:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(value range:[-360,360])</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please input the value of angle!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DLXViewerManager</name>
    <message>
        <source>Update Model...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Need the saved viewpoint or collision result.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>General</name>
    <message>
        <source>Edit Change Description</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ShowAxisFilterDlg</name>
    <message>
        <source>ok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Axis Config</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>